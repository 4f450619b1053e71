#include "app/AutoPlayer.h"
#include "cubegame/PlozarFixture.h"
#include "engine/tween/Tweens.h"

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
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AutoPlayerFixture, AGameWithNoWaitingCubeIsReportedOnce) {
    Seconds(1.5);
    engine::Log::Capture capture;
    RemoveWaitingCubes();
    Seconds(AutoPlayer::kStallSeconds - 0.5);
    EXPECT_EQ(StallLines(capture), 0u) << "not before its time";
    Seconds(1.0);
    EXPECT_EQ(StallLines(capture), 1u) << "a stuck game is an error line";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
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
    EXPECT_EQ(StallLines(capture), 1u);
}
