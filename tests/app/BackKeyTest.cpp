// The ways back between the scenes: the cube game's back button and Escape as the back key, in
// the real scenes "Plozar" and "Main" (the classic board stands in as a scene with its menu
// button).
#include <string>

#include "app/BackKey.h"
#include "app/scenes/ClassicScene.h"
#include "app/scenes/DemoScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlozarBackButton.h"
#include "cubegame/Memento.h"
#include "cubegame/PlozarFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScriptPointer.h"
#include "support/ParamNames.h"

using cubegame_test::PlozarFixture;

namespace {

class WaysBack : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        world.RegisterScene(app::kMainScene, app::BuildMainScene);
        world.RegisterScene(app::kDemoScene, app::BuildDemoScene);
        // The classic board's way back is its menu button, which loads the menu.
        world.RegisterScene(app::kClassicScene, [this](engine::World& w) {
            engine::SceneObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& menu = w.CreateObject("MenuBtn", &canvas.transform());
            menu.AddComponent<engine::RectTransform>();
            menu.AddComponent<engine::Button>().onClick.AddListener([this, &w] {
                ++menuClicks;
                w.LoadScene(app::kMainScene);
            });
        });
        engine::SceneObject& key = world.CreateObject("BackKey");
        key.AddComponent<app::BackKey>();
        world.DontDestroyOnLoad(key);
    }
    void Escape() {
        world.Service<engine::Input>().QueueKey(engine::Key::Escape, true);
        Frames(1);
        world.Service<engine::Input>().QueueKey(engine::Key::Escape, false);
        Frames(1);
    }
    std::string Saved() const { return prefs->GetString(cubegame::Memento::kPreferenceKey, ""); }

    int menuClicks = 0;
};

struct EscapeCase {
    std::string name;
    std::string scene;
    bool underAnAdvertisement;
    std::string endScene;
    bool quits;
    int menuClicks;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeKey : public WaysBack, public ::testing::WithParamInterface<EscapeCase> {};

// Escape takes a mode's own way back to the menu, a scene without one straight to the menu, and
// in the menu asks the program to end; under a full-screen advertisement it waits.
TEST_P(EscapeKey, GoesBackToTheMenuOrQuitsFromIt) {
    const EscapeCase& c = GetParam();
    ASSERT_TRUE(world.LoadSceneNow(c.scene)) << "the scene loads";
    Frames(2);
    if (c.underAnAdvertisement) {
        // What the ad network's screen does while it covers the game, each frame before Update.
        world.mainThreadQueue()->Post([this] { world.Service<engine::Input>().TakePointer(); });
    }
    Escape();
    EXPECT_EQ(world.activeScene(), c.endScene) << "the scene Escape leads to";
    EXPECT_EQ(world.quitRequested(), c.quits) << "only Escape in the menu ends the program";
    EXPECT_EQ(menuClicks, c.menuClicks) << "clicks on the mode's own menu button";
    if (c.scene == app::kPlozarScene) {
        EXPECT_EQ(!Saved().empty(), c.endScene == app::kMainScene)
            << "leaving the cube game saves the board, staying does not";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, EscapeKey,
    ::testing::Values(EscapeCase{"InTheCubeGame", "Plozar", false, "Main", false, 0},
                      EscapeCase{"InTheClassicBoard", "Classic", false, "Main", false, 1},
                      EscapeCase{"InADevelopersScene", "Demo", false, "Main", false, 0},
                      EscapeCase{"InTheMenu", "Main", false, "Main", true, 0},
                      EscapeCase{"UnderAnAdvertisementInTheGame", "Plozar", true, "Plozar", false,
                                 0},
                      EscapeCase{"UnderAnAdvertisementInTheMenu", "Main", true, "Main", false, 0}),
    testing_support::NameField());

// The back button saves the board on the way out; choosing the cube game from the menu then
// restores the same cubes and score.
TEST_F(WaysBack, TheBackButtonSavesTheBoardAndTheMenuBringsItBack) {
    Build();
    Frames(2);
    Place(3, {-2.0f, 0.5f, 15.0f});
    Place(5, {2.5f, 0.5f, 18.0f});
    ui().UpdateScoreText(96);
    Seconds(1.0);
    const std::size_t cubes = LiveCubes().size();
    const int score = ui().GetCurrentScore();
    ASSERT_GT(score, 0) << "the game has a score to bring back";
    ASSERT_EQ(Saved(), "") << "nothing saved yet";

    const int shots = SoundsNamed("BoxShot1");
    ASSERT_EQ(engine::ScriptClick(world, app::kPlozarBackButton), "")
        << "the back button is there to tap";
    Frames(2);
    ASSERT_EQ(world.activeScene(), "Main") << "the back button leads to the menu";
    EXPECT_NE(Saved(), "") << "the board was saved on the way out";
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots) << "the tap on the button shot no cube";

    ASSERT_EQ(engine::ScriptClick(world, "Canvas/MainPanel/Carousel/Content/CubeCard"), "")
        << "the menu offers the cube game";
    Frames(2);
    ASSERT_EQ(world.activeScene(), "Plozar") << "the cube card starts the cube game";
    Seconds(1.0);
    EXPECT_EQ(LiveCubes().size(), cubes) << "the same cubes, and a new one on the line";
    int sixteens = 0, sixtyFours = 0;
    for (auto* c : LiveCubes()) {
        sixteens += c->numberIndex == 3;
        sixtyFours += c->numberIndex == 5;
    }
    EXPECT_GE(sixteens, 1) << "the placed 16 is back";
    EXPECT_GE(sixtyFours, 1) << "the placed 64 is back";
    EXPECT_EQ(ui().GetCurrentScore(), score) << "and the score";
}

}  // namespace
