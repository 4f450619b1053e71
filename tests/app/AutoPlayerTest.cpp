#include "app/AutoPlayer.h"
#include "cubegame/PlozarFixture.h"
#include "cubegame/panels/RewardPanel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "platform/ads/AdsManager.h"
#include "support/SimulatedAds.h"

using app::AutoPlayer;
using cubegame_test::PlozarFixture;

namespace {

// The bot plays the real scene; a test takes the cube off the line to make a stuck game.
class AutoPlayerFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        bot = &world.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    }
    // The line empty and no next cube on its way: a game nobody can play on.
    void RemoveWaitingCubes() {
        world.Service<engine::Tweens>().KillTarget(*world.FindObject("InputManager"));
        for (auto* c : LiveCubes()) {
            const auto* aim = c->gameObject().Find("AimSprite");
            if (aim && aim->activeSelf()) world.Destroy(c->gameObject());
        }
    }
    std::size_t StallLines(const engine::Log::Capture& capture) {
        return capture.CountContaining("no cube has waited on the launch line");
    }
    AutoPlayer* bot = nullptr;
};

}  // namespace

TEST_F(AutoPlayerFixture, PlayGoesOnWithoutAStallLine) {
    engine::Log::Capture capture;
    Seconds(30.0);
    EXPECT_GT(bot->shots(), 10) << "the bot plays";
    EXPECT_EQ(StallLines(capture), 0u) << "a game in play is never reported";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << "thirty seconds of play log no error";
}

TEST_F(AutoPlayerFixture, AGameWithNoWaitingCubeIsReportedOnce) {
    Seconds(1.5);
    engine::Log::Capture capture;
    RemoveWaitingCubes();
    Seconds(AutoPlayer::kStallSeconds - 0.5);
    EXPECT_EQ(StallLines(capture), 0u) << "not before its time";
    Seconds(1.0);
    EXPECT_EQ(StallLines(capture), 1u) << "a stuck game is an error line";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "the stall is the only error line";
    Seconds(20.0);
    EXPECT_EQ(StallLines(capture), 1u) << "once, not every frame";

    // A cube on the line again re-arms the watch.
    stage().InstantiateShootCube();
    Seconds(1.0);
    RemoveWaitingCubes();
    Seconds(AutoPlayer::kStallSeconds + 0.5);
    EXPECT_EQ(StallLines(capture), 2u) << "a second stall is reported again";
}

TEST_F(AutoPlayerFixture, AnOpenPanelIsNoStall) {
    Seconds(1.5);
    engine::Log::Capture capture;
    ui().isVisiblePanel = true;  // a settings panel holds the game
    RemoveWaitingCubes();
    Seconds(3.0 * AutoPlayer::kStallSeconds);
    EXPECT_EQ(StallLines(capture), 0u) << "a panel is a legitimate pause";
    ui().isVisiblePanel = false;
    Seconds(AutoPlayer::kStallSeconds - 0.5);
    EXPECT_EQ(StallLines(capture), 0u) << "the count starts again when the panel closes";
    Seconds(1.0);
    EXPECT_EQ(StallLines(capture), 1u) << "the stall after the panel closed is reported once";
}

namespace {

// The bot with the simulated ad network, as the program runs it.
class AutoPlayerAdsFixture : public AutoPlayerFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        ads = std::make_unique<testing_support::SimulatedAds>(world);
        Build();
        platform::AdsManager::Init();
        bot = &world.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    }
    void TearDown() override {
        ads.reset();
        PlozarFixture::TearDown();
    }
    bool Shown(const char* path) {
        const auto* obj = world.FindByPath(path);
        return obj && obj->activeInHierarchy();
    }
    std::unique_ptr<testing_support::SimulatedAds> ads;
};

}  // namespace

// Game over after game over: the bot plays again at the first, continues after the video at the
// second, and plays again when the continue is used up, pressing the buttons each time.
TEST_F(AutoPlayerAdsFixture, TheBotGetsPastTheEndPanelByItsButtons) {
    Seconds(2.0);
    engine::Log::Capture capture;
    const struct {
        int gamesFinished;
        int continues;
    } after[] = {{1, 0}, {1, 1}, {2, 1}};
    for (const auto& want : after) {
        world.FindByPath("Canvas/EndPanel")->SetActive(true);
        for (int i = 0; i < 60 * 12 && Shown("Canvas/EndPanel"); ++i)
            Frames(1);
        EXPECT_FALSE(Shown("Canvas/EndPanel")) << "the bot got past the panel";
        for (int i = 0; i < 60 * 6 && Shown("AdCanvas/FullScreenAd"); ++i)
            Frames(1);
        EXPECT_FALSE(Shown("AdCanvas/FullScreenAd")) << "and closed the advertisement";
        EXPECT_EQ(bot->gamesFinished(), want.gamesFinished)
            << "games finished after this end panel";
        EXPECT_EQ(bot->continues(), want.continues)
            << "continues bought by a video after this end panel";
        Seconds(1.0);
    }
    Seconds(5.0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u)
        << "getting past the end panels logs no error";
    EXPECT_GT(bot->shots(), 0) << "and plays on";
}

// The reward panel and its interstitial are closed like a player closes them.
TEST_F(AutoPlayerAdsFixture, TheBotClosesTheRewardPanel) {
    Seconds(2.0);
    auto* reward = world.FindByPath("Canvas/RewardPanel")->GetComponent<cubegame::RewardPanel>();
    reward->Reload(ui().GetAttribute(8));
    ASSERT_TRUE(Shown("Canvas/RewardPanel")) << "the reward panel opens for the bot to close";
    Seconds(4.0);
    EXPECT_FALSE(Shown("Canvas/RewardPanel")) << "the bot closed the reward panel";
    EXPECT_FALSE(Shown("AdCanvas/FullScreenAd")) << "and the interstitial that followed it";
    EXPECT_FALSE(ui().isVisiblePanel) << "no panel holds the game once the bot closed them";
}

// A screen whose buttons do nothing holds the game: the bot says so, once.
TEST_F(AutoPlayerAdsFixture, AScreenThatCannotBeLeftIsReported) {
    Seconds(2.0);
    engine::Log::Capture capture;
    // Both buttons dead: the panel can only stay.
    for (const char* path : {"Canvas/EndPanel/AgainBtn", "Canvas/EndPanel/CloseBtn"})
        world.FindByPath(path)->GetComponent<engine::Button>()->interactable = false;
    world.FindByPath("Canvas/EndPanel")->SetActive(true);
    Seconds(AutoPlayer::kScreenStallSeconds - 0.5);
    EXPECT_EQ(capture.CountContaining("stuck behind"), 0u) << "not before its time";
    Seconds(1.0);
    EXPECT_EQ(capture.CountContaining("stuck behind Canvas/EndPanel"), 1u)
        << "the report names the screen that holds the game";
    Seconds(10.0);
    EXPECT_EQ(capture.CountContaining("stuck behind"), 1u) << "once";
}
