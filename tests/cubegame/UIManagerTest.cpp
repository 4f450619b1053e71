/*
 * Runs the cube game's scene frame by frame and checks the score texts, the stored best score, the
 * cube table and the way back to the menu. The tests that use the fixture's own scene call Build()
 * first, and the score tests step a frame before they look up a text. They then feed changes
 * through UpdateScoreText and let time pass with Frames or Seconds. The preference "Score" is
 * shared state: the UI raises it, and the tests also write it themselves. The menu test makes
 * worlds of its own, since it must choose which scenes exist and must attach an ad network to a
 * singleton.
 */
#include "PlozarFixture.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/desktop/SimulatedAdNetwork.h"

using cubegame_test::PlozarFixture;

// Score changes at moments relative to a running count: the shown score always ends at the total
// of all changes, and the best score never ends below it.
TEST_F(PlozarFixture, ScoreChangesDuringACountAddUpToTheTotal) {
    struct Change {
        double after;  // seconds since the previous change
        int add;
    };
    // total is the sum of the changes and best is the highest running sum. They part in the
    // restart case: 1200 - 1200 leaves a total of 0, while the best stays at 1200.
    struct Case {
        const char* name;
        std::vector<Change> changes;
        int total;
        int best;
    };
    // The waits decide what is tested: 0.6 s is long enough for a count to finish, while 0.1 s and
    // 0.2 s land in the middle of one.
    const Case cases[] = {
        {"a merge while a restored score counts up", {{0.0, 1200}, {0.2, 512}}, 1712, 1712},
        {"a merge after the count ended", {{0.0, 8}, {0.6, 16}}, 24, 24},
        {"two merges during one count", {{0.0, 8}, {0.1, 16}, {0.1, 32}}, 56, 56},
        {"two changes in one frame", {{0.0, 100}, {0.0, 28}}, 128, 128},
        {"a restart while the score counts up", {{0.0, 1200}, {0.2, -1200}}, 0, 1200},
    };
    Build();
    Frames(1);
    auto* shown = world.FindByPath("Canvas/CurrentScore")->GetComponent<engine::Text>();
    auto* best = world.FindByPath("Canvas/BestScore")->GetComponent<engine::Text>();
    ASSERT_NE(shown, nullptr) << "the scene has its current score text";
    ASSERT_NE(best, nullptr) << "the scene has its best score text";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UpdateScoreText takes a difference, so adding the negated score brings it to 0. The
        // stored best is cleared only after that count has run out, so no higher number from the
        // previous case is left to raise it again.
        ui().UpdateScoreText(-ui().GetCurrentScore());
        Seconds(0.6);
        prefs->SetInt("Score", 0);
        Frames(1);
        ASSERT_EQ(ui().shownScore(), 0) << "each case starts from 0";
        int sum = 0;
        for (const Change& change : c.changes) {
            // The wait comes before the change it belongs to, so a value of 0.0 puts two changes
            // directly after one another.
            Seconds(change.after);
            ui().UpdateScoreText(change.add);
            sum += change.add;
            EXPECT_EQ(ui().GetCurrentScore(), sum) << "the game's score is the total at once";
        }
        Frames(1);
        // Every case in the table has at least two changes, so it is the wait that selects here:
        // the case with 0.6 s is passed over and the others are looked at one frame into their
        // last count.
        if (c.changes.size() > 1 && c.changes.back().after < 0.5) {
            EXPECT_NE(ui().shownScore(), c.total) << "the last change is still being counted";
        }
        Seconds(0.6);
        EXPECT_EQ(ui().shownScore(), c.total) << "the count ends at the total";
        // The " : " in front ties the digits to the start of the number, so 56 is not found inside
        // 156. The label before it is left open.
        EXPECT_NE(shown->text.find(" : " + std::to_string(c.total)), std::string::npos)
            << shown->text;
        EXPECT_EQ(prefs->GetInt("Score"), c.best) << "the best score ends at the highest total";
        EXPECT_NE(best->text.find(" : " + std::to_string(c.best)), std::string::npos) << best->text;
        // Counts that overlapped must not go on writing after the last one has ended; a further
        // second would bring such a late write to light.
        Seconds(1.0);
        EXPECT_EQ(ui().shownScore(), c.total) << "and stays there";
    }
}

// Points still being counted are already won: the best score holds them from the change on, so
// leaving mid-count keeps them.
TEST_F(PlozarFixture, TheBestScoreHoldsPointsStillBeingCounted) {
    Build();
    Frames(1);
    ui().UpdateScoreText(300);
    Frames(2);
    // Without this the test could pass for the wrong reason: once the count is over, the best
    // score would equal 300 anyway.
    ASSERT_LT(ui().shownScore(), 300) << "the count is still running";
    EXPECT_EQ(prefs->GetInt("Score"), 300)
        << "the best score already holds the points being counted";
}

TEST_F(PlozarFixture, BestScoreFollowsTheCurrentScoreAndIsKept) {
    Build();
    Frames(1);
    auto* best = world.FindByPath("Canvas/BestScore")->GetComponent<engine::Text>();
    EXPECT_NE(best->text.find(" : 0"), std::string::npos) << "a fresh install shows 0 as best";
    ui().UpdateScoreText(40);
    Seconds(0.6);
    EXPECT_EQ(prefs->GetInt("Score"), 40) << "the best score follows the current one";
    EXPECT_NE(best->text.find(" : 40"), std::string::npos) << best->text;
    // The stored value is changed without telling the UI. The text must pick it up on the next
    // frame, and the current score of 40 must not overwrite it.
    prefs->SetInt("Score", 100);
    Frames(1);
    EXPECT_NE(best->text.find(" : 100"), std::string::npos) << "a higher stored best shows";
    EXPECT_EQ(prefs->GetInt("Score"), 100) << "a higher stored best is not lowered";
}

TEST_F(PlozarFixture, LookupPastTheTableGivesTheLastEntry) {
    Build();
    const auto& table = ui().cubeAttributes;
    // The assertion also guards the calls to back() below, which need a table that is not empty.
    ASSERT_GE(table.size(), 16u) << "the cube table has all its kinds";
    EXPECT_EQ(ui().GetAttribute(1000).name, table.back().name)
        << "an index past the table gives the last kind";
    // Starts at 1 because each entry is compared with the one before it, so names and colours are
    // told apart between neighbours.
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].number, table[i - 1].number * 2) << "numbers double";
        EXPECT_NE(table[i].name, table[i - 1].name) << "kinds are told apart by name";
        EXPECT_NE(table[i].color, table[i - 1].color) << "neighbouring kinds differ in colour";
    }
}

// The way back to the menu starts loading "Main" and then asks for the interstitial: without one
// loaded it logs not-ready; with one it covers the screen and stays across the scene change. An
// unknown scene is refused with an error line and the game stays where it was.
TEST_F(PlozarFixture, BackMainLoadsTheMenuAndThenAsksForTheInterstitial) {
    // Each pass has a world of its own, so a menu scene registered in the first is unknown in the
    // second.
    for (const bool menuExists : {true, false}) {
        SCOPED_TRACE(menuExists ? "the menu exists" : "no menu scene");
        engine::World w;
        engine::Input::Install(w).SetScreenSize({540, 960});
        w.EmplaceService<engine::Preferences>();
        engine::Audio::Install(w);
        w.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        if (menuExists) w.RegisterScene(cubegame::UIManager::kMenuScene, [](engine::World&) {});
        ASSERT_TRUE(w.LoadSceneNow(app::kPlozarScene)) << "the cube game loads";
        platform::AdSimulationSettings settings;
        // With both delays at 0 the network can start and load within the few frames run below.
        settings.initDelay = 0.0;
        settings.loadDelay = 0.0;
        auto network = std::make_shared<platform::SimulatedAdNetwork>(w, settings);
        platform::AdmobManager::instance().Attach(network, w.mainThreadQueue());

        // The network is attached but not started yet, so this first way back finds no
        // interstitial. The capture opens before the call so that it also holds the error from the
        // scene load.
        engine::Log::Capture beforeInit;
        cubegame::UIManager::instance->BackMain();
        EXPECT_TRUE(beforeInit.Contains(platform::AdmobManager::kInterstitialNotReady))
            << "without a loaded interstitial the way back logs not-ready";
        // The scene change is looked at after a frame, not straight after BackMain, which starts
        // the load.
        testing_support::RunFrames(w, 1);
        ASSERT_EQ(w.activeScene(), menuExists ? "Main" : app::kPlozarScene)
            << "where the way back leads";
        if (!menuExists) {
            EXPECT_TRUE(beforeInit.Contains("Scene 'Main' couldn't be loaded"))
                << "the missing menu is named in the error";
            EXPECT_EQ(beforeInit.Count(engine::LogLevel::Error), 1u) << "one line, no crash";
        }

        // Where the menu exists the first half ended there, so the game scene is loaded again
        // before BackMain is called on UIManager::instance.
        ASSERT_TRUE(w.LoadSceneNow(app::kPlozarScene)) << "the cube game loads again";
        platform::AdsManager::Init();
        testing_support::RunFrames(w, 4);
        ASSERT_EQ(network->state(platform::AdKind::Interstitial), platform::AdState::Loaded)
            << "the started network has an interstitial loaded";
        engine::Log::Capture afterLoad;
        cubegame::UIManager::instance->BackMain();
        EXPECT_FALSE(afterLoad.Contains(platform::AdmobManager::kInterstitialNotReady))
            << "a loaded interstitial is no not-ready line";
        testing_support::RunFrames(w, 2);
        EXPECT_EQ(w.activeScene(), menuExists ? "Main" : app::kPlozarScene)
            << "where the way back leads with an interstitial loaded";
        EXPECT_EQ(network->state(platform::AdKind::Interstitial), platform::AdState::Showing)
            << "the interstitial shows on the way back";
        const engine::SceneObject* card = w.FindByPath("AdCanvas/FullScreenAd");
        ASSERT_NE(card, nullptr) << "the advertisement's screen survives the scene load";
        EXPECT_TRUE(card->activeInHierarchy()) << "the advertisement covers the screen";
        // The manager is a singleton and outlives this pass, but the queue belongs to the world
        // that ends here. Detaching keeps the manager from holding on to either the network or the
        // queue in the next pass.
        platform::AdmobManager::instance().Attach(nullptr, nullptr);
    }
}
