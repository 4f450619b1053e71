// Dragging the waiting cube: the pointer gives the direction, and the two limit flags block one
// side each until a drag the other way (or the next cube) clears them.
#include "PlozarFixture.h"
#include "cubegame/InputManager.h"

using cubegame::CubeItem;
using cubegame_test::PlozarFixture;

namespace {

class AimFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.5);  // the arrangement is in, the shooting cube waits
        input = &world.Service<engine::Input>();
        shooter = ShootingCube();
        ASSERT_NE(shooter, nullptr) << "a shooting cube waits on the line";
    }
    cubegame::InputManager& manager() { return *world.FindObjectOfType<cubegame::InputManager>(); }
    // A press, `frames` drag frames of `step` pixels each, and a release that is swallowed, so
    // the cube is not shot and the next drag starts from a press of its own.
    void Drag(float step, int frames) {
        glm::vec2 p{270.0f, 300.0f};
        input->QueuePointerDown(p);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            p.x += step;
            input->QueuePointerMove(p);
            Frames(1);
        }
        manager().isIgnoreMouseUp = true;
        input->QueuePointerUp(p);
        Frames(1);
    }

    engine::Input* input = nullptr;
    CubeItem* shooter = nullptr;
};

struct LimitCase {
    const char* name;
    float step;  // pixels per drag frame: > 0 is to the right
    bool limitLeft, limitRight;
    int expectedSide;  // sign of the cube's x change: +1 toward +x, -1 toward -x, 0 none
    bool leftAfter, rightAfter;
};

TEST_F(AimFixture, EachLimitBlocksItsSideAndADragTheOtherWayClearsIt) {
    const LimitCase cases[] = {
        {"right, free", 5.0f, false, false, +1, false, false},
        {"left, free", -5.0f, false, false, -1, false, false},
        {"right, right blocked", 5.0f, false, true, 0, false, true},
        {"left, left blocked", -5.0f, true, false, 0, true, false},
        {"right clears the left limit", 5.0f, true, false, +1, false, false},
        {"left clears the right limit", -5.0f, false, true, -1, false, false},
        {"right with both set moves not, keeps both", 5.0f, true, true, 0, true, true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = manager();
        m.isLimitLeft = c.limitLeft;
        m.isLimitRight = c.limitRight;
        const float x0 = shooter->transform().position().x;
        Drag(c.step, 4);
        const float dx = shooter->transform().position().x - x0;
        if (c.expectedSide == 0) {
            EXPECT_NEAR(dx, 0.0f, 1e-4f) << "a blocked side does not move the cube";
        } else {
            EXPECT_GT(dx * static_cast<float>(c.expectedSide), 0.05f)
                << "the cube follows the pointer's side (moved " << dx << ")";
        }
        EXPECT_EQ(m.isLimitLeft, c.leftAfter) << "left limit after the drag";
        EXPECT_EQ(m.isLimitRight, c.rightAfter) << "right limit after the drag";
        EXPECT_EQ(SoundsNamed("BoxShot1"), 0) << "the swallowed release shot nothing";
        // Back to the start for the next case.
        shooter->transform().SetPosition(
            {x0, shooter->transform().position().y, shooter->transform().position().z});
    }
}

TEST_F(AimFixture, TheNextCubeClearsBothLimits) {
    input->QueuePointerDown({270.0f, 300.0f});
    Frames(1);
    manager().isLimitLeft = true;
    manager().isLimitRight = true;
    input->QueuePointerUp({270.0f, 300.0f});
    Frames(1);
    EXPECT_TRUE(manager().isLimitLeft) << "the shot itself leaves the flags";
    Seconds(0.6);
    EXPECT_FALSE(manager().isLimitLeft) << "the next cube clears the left limit";
    EXPECT_FALSE(manager().isLimitRight) << "the next cube clears the right limit";
}

}  // namespace
