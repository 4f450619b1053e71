// The ad tip's body, the longest text a small card of the cube game shows, laid out by the
// window's own text fitter in every language of the language table: it must fit its card at a
// size that still reads comfortably on a phone, not shrunk to fine print.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Application.h"
#include "app/scenes/PlozarScene.h"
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
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "support/FrameDriver.h"
#include "support/LanguageFit.h"

namespace {

// The smallest size the body may be drawn at, in pixels on the 540 x 960 reference screen: one
// step under the body's own 22, as large as the game's other small print (the hint over the
// continue button is 22, the menu cards' lines 19 and 20).
constexpr int kFloorPixels = 20;

using AdTipFit = testing_support::PerLanguage;

TEST_P(AdTipFit, TheBodyFitsItsCardAtAComfortableSize) {
    const std::string language = GetParam();
    testing_support::LanguageFitter drawing(language);
    ASSERT_TRUE(drawing.fonts.ok()) << "fonts for " << language;
    engine::desktop::TextFitter& fitter = drawing.fitter;

    engine::World world;
    engine::Random::Seed(1);
    engine::Input::Install(world).SetScreenSize({540, 960});
    world.EmplaceService<engine::Preferences>();
    engine::Audio::Install(world, std::make_unique<engine::NullAudioBackend>());
    app::RegisterScenes(world);
    ASSERT_TRUE(world.LoadSceneNow(app::kPlozarScene)) << "the cube game scene loads";
    testing_support::RunFrames(world, 2);
    engine::SceneObject* window = world.FindByPath("Canvas/AdTipWindow");
    ASSERT_NE(window, nullptr) << "the ad tip window";
    window->SetActive(true);
    testing_support::RunSeconds(world, 1.0);  // its pop-up is over, its texts are set

    engine::SceneObject* body = world.FindByPath("Canvas/AdTipWindow/window/DescText");
    ASSERT_NE(body, nullptr) << "the body text";
    const engine::Text* text = body->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << "the body has its text component";
    ASSERT_EQ(text->text, services::Language::GetNativeLanguage(services::LanguageKey::AdTip))
        << "the body shows the tip in " << language;
    const engine::desktop::TextBlock block =
        fitter.Fit(text->text, engine::desktop::TextBoxFor(*text, engine::SpaceOf(*body)));
    std::ostringstream lines;
    for (const auto& line : block.lines)
        lines << "\n  | " << engine::desktop::EncodeUtf8(line.text);
    EXPECT_TRUE(block.fits) << language << ": the body overflows its box" << lines.str();
    EXPECT_GE(block.pixelSize, kFloorPixels)
        << language << ": the body is shrunk to " << block.pixelSize << " px" << lines.str();
    RecordProperty("pixelSize", block.pixelSize);
}

// Every language of the language table, German and Russian (the longest words) among them.
INSTANTIATE_TEST_SUITE_P(Languages, AdTipFit, ::testing::ValuesIn(testing_support::kGameLanguages),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
