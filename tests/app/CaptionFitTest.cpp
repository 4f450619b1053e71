// Every caption of every scene, in every language of the language table, laid out in its own widget
// with the fonts of that language as the window draws it: none may overflow its rectangle or have
// a word cut. Scores are taken at seven digits, the widest a long game shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "cubegame/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/TextFitter.h"
#include "engine/desktop/TextRasterizer.h"
#include "engine/input/Input.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSpace.h"
#include "support/FrameDriver.h"
#include "support/LanguageFit.h"

namespace {

// The languages of the language table, as --lang names them.
constexpr int kWidestScore = 9999999;

// Walks up the parents and puts each name in front, giving a path such as
// "Canvas/EndPanel/AgainBtn" that tells a failing caption's widget from others of the same name.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

using CaptionFit = testing_support::PerLanguage;

// Loads each scene into a fresh world, opens everything in it and then measures each text that is
// not empty. The order matters: captions are measured only after scores are written and closed
// panels have had time to start.
TEST_P(CaptionFit, EveryCaptionOfEverySceneFitsItsWidget) {
    const std::string language = GetParam();
    testing_support::LanguageFitter drawing(language);
    ASSERT_TRUE(drawing.fonts.ok()) << "fonts for " << language;
    engine::desktop::TextFitter& fitter = drawing.fitter;

    std::vector<std::string> scenes;
    {
        // This world only lends the list of names and is gone before the first scene is loaded.
        engine::World names;
        app::RegisterScenes(names);
        scenes = names.SceneNames();
    }
    ASSERT_FALSE(scenes.empty()) << "the program registers scenes to check";
    int captions = 0;
    for (const std::string& scene : scenes) {
        engine::World world;
        // The same seed for each scene makes a failure repeatable.
        engine::Random::Seed(1);
        engine::Input::Install(world).SetScreenSize({540, 960});
        // Stored before the scene loads, so code that reads the best score while starting already
        // gets seven digits.
        world.EmplaceService<engine::Preferences>().SetInt(cubegame::UIManager::kBestScoreKey,
                                                           kWidestScore);
        engine::Audio::Install(world, std::make_unique<engine::NullAudioBackend>());
        app::RegisterScenes(world);
        ASSERT_TRUE(world.LoadSceneNow(scene)) << "every registered scene loads: " << scene;
        testing_support::RunFrames(world, 5);
        // Scenes without the cube game's interface have no instance and skip this.
        if (auto* ui = cubegame::UIManager::instance.get()) ui->UpdateScoreText(kWidestScore);
        // Panels, tips and windows closed at the start show their captions once opened.
        for (std::size_t i = 0; i < world.objects().size(); ++i) {
            // Activation can run code that creates objects. An index, with the size read again at
            // each step, stays valid if the list grows, where an iterator might not.
            engine::SceneObject* object = world.objects()[i];
            // The object's own flag is what counts: a child that is switched on inside a closed
            // panel needs only the panel opened.
            if (!object->activeSelf() && !object->IsDestroyed()) object->SetActive(true);
        }
        // Gives newly opened objects time to run Start, where AdTipWindow sets its texts, and lets
        // window openings finish: two steps of 0.2 s take 0.4 s.
        testing_support::RunSeconds(world, 1.0);

        for (engine::SceneObject* object : world.objects()) {
            if (object->IsDestroyed()) continue;
            auto* text = object->GetComponent<engine::Text>();
            if (!text || text->text.empty()) continue;
            ++captions;
            const engine::desktop::TextBox box =
                engine::desktop::TextBoxFor(*text, engine::SpaceOf(*object));
            const engine::desktop::TextBlock block = fitter.Fit(text->text, box);
            std::ostringstream lines;
            for (const auto& line : block.lines)
                lines << "\n  | " << engine::desktop::EncodeUtf8(line.text);
            // An expectation, not an assertion, so one run lists all the captions that do not fit.
            // The message adds the size range and the broken lines, which show where the text ran
            // over.
            EXPECT_TRUE(block.fits)
                << scene << " in " << language << ": " << PathOf(*object) << " '" << text->text
                << "' in " << box.size.x << " x " << box.size.y << " px at " << block.pixelSize
                << " px (from " << box.pixelSize << " down to " << box.minPixelSize << ") takes "
                << block.width << " x " << block.height << (block.wordCut ? ", a word cut" : "")
                << lines.str();
        }
    }
    // Without this count the test would pass even if the walk found no text at all.
    EXPECT_GT(captions, 3) << "the scenes' captions were found";
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit,
                         ::testing::ValuesIn(testing_support::kGameLanguages),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, so a tag such as "pt-BR"
                             // becomes "ptBR".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
