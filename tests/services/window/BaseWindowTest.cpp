/*
 * Pins down the time line of a window's opening and closing and what happens when one call lands
 * inside another. Show grows the child named "window" from zero past full size and settles it at
 * one; Hide swells it and then shrinks it to zero; each takes 0.4 s. Overlaps are not treated
 * alike: a Show or Hide during an opening changes nothing, while a Show during a closing replaces
 * it and calls off its destroy.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "services/window/BaseWindow.h"
#include "support/FrameDriver.h"

using services::BaseWindow;
using testing_support::RunSeconds;

namespace {

class BaseWindowTest : public ::testing::Test {
protected:
    BaseWindowTest()
        : root(world.CreateObject("RewardPanel")),
          body(world.CreateObject("window", &root.transform())) {
        engine::Log::SetEcho(false);
        engine::Tweens::Install(world);
        window = &root.AddComponent<BaseWindow>();
    }
    float BodyScale() const { return body.transform().localScale().x; }

    // Advances to absolute time t since the fixture's first call.
    void At(double t) {
        // Runs only the difference from the last stop: At(0.2) and then At(0.35) advances 12
        // frames and then 9. Times must not decrease within a case, since a negative span runs no
        // frame but would still set _elapsed back.
        RunSeconds(world, t - _elapsed);
        _elapsed = t;
    }

    // Declared ahead of the two references because members are built in declaration order and both
    // objects are created in this world.
    engine::World world;
    engine::SceneObject& root;
    engine::SceneObject& body;
    BaseWindow* window = nullptr;

private:
    double _elapsed = 0.0;
};

TEST_F(BaseWindowTest, OpeningPopsTheBodyUpWithAnOvershoot) {
    window->Show();
    // No frame has run yet, so Show itself must set the scale to zero.
    EXPECT_EQ(BodyScale(), 0.0f) << "the body starts from nothing";
    EXPECT_TRUE(window->isAniming) << "animating from the call";
    At(0.2);
    EXPECT_NEAR(BodyScale(), 1.1f, 0.01f) << "overshoot after the first step";
    At(0.35);
    EXPECT_TRUE(window->isAniming) << "still animating inside the 0.4 s";
    At(0.45);
    EXPECT_NEAR(BodyScale(), 1.0f, 1e-4f) << "settled";
    EXPECT_FALSE(window->isAniming) << "idle once the animation has ended";
}

TEST_F(BaseWindowTest, OpeningTwiceInQuickSuccessionPlaysOnce) {
    window->Show();
    At(0.1);
    // Sampled while the body is growing; a restarted opening would put it back to zero at once.
    const float midway = BodyScale();
    window->Show();
    EXPECT_FLOAT_EQ(BodyScale(), midway) << "the second Show changes nothing";
    At(0.2);
    EXPECT_NEAR(BodyScale(), 1.1f, 0.01f) << "the first animation keeps its time line";
    At(0.45);
    EXPECT_FALSE(window->isAniming) << "and ends 0.4 s after the first call";
}

TEST_F(BaseWindowTest, HideDuringTheOpeningIsDropped) {
    window->Show();
    At(0.1);
    window->Hide(true);
    At(0.5);
    EXPECT_NEAR(BodyScale(), 1.0f, 1e-4f) << "the opening ran to its end";
    EXPECT_FALSE(root.IsDestroyed()) << "the dropped Hide destroys nothing";
}

TEST_F(BaseWindowTest, HideWithDestroyDestroysWhenTheClosingEnds) {
    // The handle turns empty once its object is gone, so it can still be tested after the destroy,
    // when root must not be touched.
    const engine::Ref<engine::SceneObject> handle(root);
    window->Hide(true);
    At(0.2);
    EXPECT_NEAR(BodyScale(), 1.1f, 0.01f) << "the body swells first";
    At(0.35);
    // Must be an ASSERT, as the next line reaches through the handle.
    ASSERT_TRUE(handle) << "not destroyed before the 0.4 s are over";
    EXPECT_FALSE(handle->IsDestroyed()) << "not even marked before the 0.4 s are over";
    At(0.45);
    EXPECT_FALSE(handle) << "destroyed when the closing ends";
}

TEST_F(BaseWindowTest, HideWithoutDestroyLeavesTheBodyAtZero) {
    window->Hide(false);
    At(0.45);
    EXPECT_NEAR(BodyScale(), 0.0f, 1e-4f) << "the body shrank away";
    EXPECT_FALSE(root.IsDestroyed()) << "the window stays";
    EXPECT_FALSE(window->isAniming) << "idle again";
}

TEST_F(BaseWindowTest, ShowDuringTheClosingTakesOverAndCancelsTheDestroy) {
    window->Hide(true);
    At(0.1);
    window->Show();
    EXPECT_EQ(BodyScale(), 0.0f) << "the opening starts from nothing";
    // The closing would have ended at 0.4 s and the opening ends at 0.5 s, so a destroy still
    // pending would have struck by now.
    At(0.6);
    EXPECT_NEAR(BodyScale(), 1.0f, 1e-4f) << "the body stands at full size";
    EXPECT_FALSE(root.IsDestroyed()) << "the reopened window is not destroyed";
    EXPECT_FALSE(window->isAniming) << "idle after the opening";
}

TEST_F(BaseWindowTest, WindowWithoutBodyLogsTheSceneFaultAndStaysIdle) {
    // A separate object, because the fixture's root already has a body.
    auto& bare = world.CreateObject("Bare").AddComponent<BaseWindow>();
    engine::Log::Capture capture;
    bare.Show();
    EXPECT_FALSE(bare.isAniming) << "nothing to animate";
    EXPECT_TRUE(capture.Contains("\"window\"")) << "the log names the missing child";
}

}  // namespace
