#include "PlozarFixture.h"
#include "cubegame/InitItems.h"
#include "cubegame/InputManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "services/sound/SoundManager.h"

using cubegame::CubeItem;
using cubegame::CubeType;
using cubegame_test::PlozarFixture;

namespace {

class ShootFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.5);  // the arrangement is in, the shooting cube waits
        input = &world.Service<engine::Input>();
        shooter = ShootingCube();
        ASSERT_NE(shooter, nullptr);
    }
    void Press(glm::vec2 p) {
        input->QueuePointerDown(p);
        Frames(1);
    }
    void MoveTo(glm::vec2 p) {
        input->QueuePointerMove(p);
        Frames(1);
    }
    void Release(glm::vec2 p) {
        input->QueuePointerUp(p);
        Frames(1);
    }
    cubegame::InputManager& manager() { return *world.FindObjectOfType<cubegame::InputManager>(); }
    int WaitingCubes() {
        int n = 0;
        for (auto* c : LiveCubes()) {
            const auto* aim = c->gameObject().Find("AimSprite");
            n += aim && aim->activeSelf() ? 1 : 0;
        }
        return n;
    }

    engine::Input* input = nullptr;
    CubeItem* shooter = nullptr;
};

}  // namespace

TEST_F(ShootFixture, PressAndReleaseInPlaceShootsStraightAndTheNextCubeFollows) {
    const float x0 = shooter->transform().position().x;
    engine::Ref<CubeItem> shot(*shooter);
    Press({270, 300});
    Release({270, 300});
    EXPECT_TRUE(shot->isShoot);
    EXPECT_TRUE(shot->trailRenderer->enabled()) << "the trail is on for the flight";
    EXPECT_FALSE(shot->aimSprite->activeSelf());
    EXPECT_EQ(SoundsNamed("BoxShot1"), 1);
    EXPECT_FALSE(world.FindByPath("Canvas/TipText")->activeSelf())
        << "the first shot hides the tip";
    Frames(3);
    const glm::vec3 v = shot->rigidbody()->velocity();
    EXPECT_GT(v.z, 15.0f) << "4500 for one step on mass 3 gives 30 units a second";
    EXPECT_NEAR(shot->transform().position().x, x0, 0.05f) << "no sideways move";
    EXPECT_EQ(WaitingCubes(), 0);
    Seconds(0.5);
    EXPECT_EQ(WaitingCubes(), 1) << "half a second later a new cube waits";
}

TEST_F(ShootFixture, PressWithNoCubeOnTheLineTakesNothing) {
    Press({270, 300});
    Release({270, 300});
    Frames(2);
    Press({270, 300});  // within the 0.5 s after the shot: nothing waits
    EXPECT_EQ(manager().aimedCube(), nullptr);
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 1) << "the release does nothing";
}

TEST_F(ShootFixture, OnePixelPerFrameNeverMovesTheCube) {
    const float x0 = shooter->transform().position().x;
    Press({270, 300});
    for (int i = 1; i <= 30; ++i)
        MoveTo({270.0f + i, 300});
    EXPECT_NEAR(shooter->transform().position().x, x0, 1e-4f) << "below the 2 pixel threshold";
    for (int i = 1; i <= 10; ++i)
        MoveTo({300.0f + 5 * i, 300});
    EXPECT_GT(shooter->transform().position().x, x0 + 0.5f) << "pointer right moves the cube to +x";
}

TEST_F(ShootFixture, IgnoredReleaseDoesNotShoot) {
    manager().isIgnoreMouseUp = true;
    Press({270, 300});
    Release({270, 300});
    EXPECT_FALSE(manager().isIgnoreMouseUp) << "the flag is cleared";
    EXPECT_EQ(SoundsNamed("BoxShot1"), 0);
    Press({270, 300});
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 1) << "the following release shoots";
}

TEST_F(ShootFixture, AnOpenPanelFreezesTheInput) {
    Press({270, 300});
    ui().isVisiblePanel = true;
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 0);
    EXPECT_NE(manager().aimedCube(), nullptr) << "a cube taken before the panel opened stays taken";
}

TEST_F(ShootFixture, AShotDuringTheOpeningGetsNoFollowUpCube) {
    Press({270, 300});
    Release({270, 300});
    Seconds(0.3);
    stage().ReloadGame();  // a new game deals an arrangement while the shot's follow-up is due
    Seconds(0.25);         // the follow-up fell due 0.5 s after the shot, mid-entrance
    ASSERT_NE(world.FindObjectOfType<cubegame::InitItems>(), nullptr);
    EXPECT_EQ(WaitingCubes(), 0) << "the input makes no cube during the entrance";
    Seconds(1.0);
    EXPECT_NE(ShootingCube(), nullptr) << "the arrangement's end supplies the shooting cube";
    EXPECT_EQ(WaitingCubes(), 1);
}
