#include "PlozarFixture.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/desktop/SimulatedAdNetwork.h"

using cubegame_test::PlozarFixture;

TEST_F(PlozarFixture, OverlappingScoreTweensEndAtTheLaterEnd) {
    Build();
    Frames(1);
    ui().UpdateScoreText(8);
    Seconds(0.2);
    const int reached = ui().GetCurrentScore();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 8);
    ui().UpdateScoreText(16);
    Seconds(1.0);
    EXPECT_EQ(ui().GetCurrentScore(), reached + 16) << "the later call's end value, below 24";
}

TEST_F(PlozarFixture, BestScoreFollowsTheCurrentScoreAndIsKept) {
    Build();
    Frames(1);
    auto* best = world.FindByPath("Canvas/BestScore")->GetComponent<engine::Text>();
    EXPECT_NE(best->text.find(" : 0"), std::string::npos) << "a fresh install shows 0 as best";
    ui().UpdateScoreText(40);
    Seconds(0.6);
    EXPECT_EQ(prefs->GetInt("Score"), 40);
    EXPECT_NE(best->text.find(" : 40"), std::string::npos) << best->text;
    prefs->SetInt("Score", 100);
    Frames(1);
    EXPECT_NE(best->text.find(" : 100"), std::string::npos) << "a higher stored best shows";
    EXPECT_EQ(prefs->GetInt("Score"), 100);
}

TEST_F(PlozarFixture, LookupPastTheTableGivesTheLastEntry) {
    Build();
    const auto& table = ui().cubeAttributes;
    ASSERT_GE(table.size(), 16u);
    EXPECT_EQ(ui().GetAttribute(1000).name, table.back().name);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].number, table[i - 1].number * 2) << "numbers double";
        EXPECT_NE(table[i].name, table[i - 1].name) << "kinds are told apart by name";
        EXPECT_NE(table[i].color, table[i - 1].color);
    }
}

// The way back to the menu starts loading "Main" and then asks for the interstitial: without one
// loaded it logs not-ready; with one it covers the screen and stays across the scene change. An
// unknown scene is refused with an error line and the game stays where it was.
TEST_F(PlozarFixture, BackMainLoadsTheMenuAndThenAsksForTheInterstitial) {
    for (const bool menuExists : {true, false}) {
        SCOPED_TRACE(menuExists ? "the menu exists" : "no menu scene");
        engine::World w;
        engine::Input::Install(w).SetScreenSize({540, 960});
        w.EmplaceService<engine::Preferences>();
        engine::Audio::Install(w);
        w.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        if (menuExists) w.RegisterScene(cubegame::UIManager::kMenuScene, [](engine::World&) {});
        ASSERT_TRUE(w.LoadSceneNow(app::kPlozarScene));
        platform::AdSimulationSettings settings;
        settings.initDelay = 0.0;
        settings.loadDelay = 0.0;
        auto network = std::make_shared<platform::SimulatedAdNetwork>(w, settings);
        platform::AdmobManager::instance().Attach(network, w.mainThreadQueue());

        engine::Log::Capture beforeInit;
        cubegame::UIManager::instance->BackMain();
        EXPECT_TRUE(beforeInit.Contains(platform::AdmobManager::kInterstitialNotReady));
        testing_support::RunFrames(w, 1);
        ASSERT_EQ(w.activeScene(), menuExists ? "Main" : app::kPlozarScene);
        if (!menuExists) {
            EXPECT_TRUE(beforeInit.Contains("Scene 'Main' couldn't be loaded"));
            EXPECT_EQ(beforeInit.Count(engine::LogLevel::Error), 1u) << "one line, no crash";
        }

        ASSERT_TRUE(w.LoadSceneNow(app::kPlozarScene));
        platform::AdsManager::Init();
        testing_support::RunFrames(w, 4);
        ASSERT_EQ(network->state(platform::AdKind::Interstitial), platform::AdState::Loaded);
        engine::Log::Capture afterLoad;
        cubegame::UIManager::instance->BackMain();
        EXPECT_FALSE(afterLoad.Contains(platform::AdmobManager::kInterstitialNotReady));
        testing_support::RunFrames(w, 2);
        EXPECT_EQ(w.activeScene(), menuExists ? "Main" : app::kPlozarScene);
        EXPECT_EQ(network->state(platform::AdKind::Interstitial), platform::AdState::Showing);
        const engine::SceneObject* card = w.FindByPath("AdCanvas/FullScreenAd");
        ASSERT_NE(card, nullptr) << "the advertisement's screen survives the scene load";
        EXPECT_TRUE(card->activeInHierarchy());
        platform::AdmobManager::instance().Attach(nullptr, nullptr);
    }
}
