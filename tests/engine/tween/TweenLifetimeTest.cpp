// Who stops a tween: its target dying, Kill, KillTarget, callbacks that run during the update; and
// handles that outlive their tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/FrameDriver.h"

using engine::Axis;
using engine::Ease;
using engine::SceneObject;
using engine::Tweens;
using engine::World;
using testing_support::RunFrames;

namespace {

// Gives every test a fresh world with tweens installed and one box at x = 0. The completion
// counter is shared by the callbacks of a test, so its value tells how many of them ran.
class TweenLifetime : public ::testing::Test {
protected:
    World world;
    Tweens& tweens = Tweens::Install(world);
    SceneObject& box = world.CreateObject("Box");
    int completions = 0;

    // The linear ease makes positions easy to work out: 6 units in 0.1 s are one unit per frame.
    engine::Tween MoveX(SceneObject& obj, float to, float seconds) {
        return tweens.LocalMoveAxis(obj, Axis::X, to, seconds).SetEase(Ease::Linear);
    }
};

TEST_F(TweenLifetime, DestroyedTargetStopsQuietly) {
    engine::Log::Capture log;
    SceneObject& other = world.CreateObject("Other");
    MoveX(box, 6.0f, 0.1f).OnComplete([this] { ++completions; });
    // The box is the target of the second step only. At frame 2 the sequence is still moving the
    // other object, yet it must end without completing once the box is gone.
    tweens.CreateSequence()
        .Append(MoveX(other, 1.0f, 0.05f))
        .Append(MoveX(box, 1.0f, 0.05f))
        .OnComplete([this] { ++completions; });
    // The counterpart that must survive: its target lives on, and it ends at frame 6 of the 12
    // that run.
    engine::Tween scale = tweens.Scale(other, 3.0f, 0.1f).OnComplete([this] { ++completions; });
    RunFrames(world, 2);
    world.Destroy(box);
    RunFrames(world, 10);
    EXPECT_EQ(completions, 1) << "only the scale of the living object completes";
    EXPECT_FALSE(scale.IsActive()) << "it finished";
    EXPECT_EQ(tweens.ActiveCount(), 0) << "the tween and the sequence on the dead box stopped";
    EXPECT_TRUE(log.lines().empty()) << "stopping for a dead target writes nothing";
}

TEST_F(TweenLifetime, KillTargetStopsOnlyThatObjectsTweens) {
    SceneObject& other = world.CreateObject("Other");
    MoveX(box, 6.0f, 0.1f).OnComplete([this] { ++completions; });
    // Still in its wait when the kill comes, so the sequence has to be found by the target of a
    // step that has not begun. It counts as one, whatever the number of its steps.
    tweens.CreateSequence().AppendInterval(0.05f).Append(tweens.Scale(box, 2.0f, 0.1f));
    MoveX(other, 6.0f, 0.1f);
    RunFrames(world, 3);
    // The move has run 3 of its 6 frames, which leaves the box at x = 3.
    EXPECT_EQ(tweens.KillTarget(box), 2) << "the move and the sequence with a step on the box";
    RunFrames(world, 10);
    EXPECT_NEAR(box.transform().localPosition().x, 3.0f, 1e-4f) << "left where it stood";
    EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f)) << "the scale never started";
    EXPECT_NEAR(other.transform().localPosition().x, 6.0f, 1e-4f) << "others run on";
    EXPECT_EQ(completions, 0) << "killing does not complete";
}

TEST_F(TweenLifetime, CompletionMayKillAndStartTweens) {
    SceneObject& other = world.CreateObject("Other");
    // Later in the update order than the completing tween, so it is killed mid-update.
    MoveX(box, 1.0f, 0.05f).OnComplete([this, &other] {
        ++completions;
        tweens.Kill("victim");
        // A tween made during an update must not be stepped in that same update, or x would
        // already have left -2 at frame 3.
        MoveX(other, 5.0f, 0.05f).SetId("fresh");
    });
    MoveX(other, -6.0f, 0.1f).SetId("victim");
    RunFrames(world, 3);
    EXPECT_EQ(completions, 1) << "the completion ran once";
    EXPECT_NEAR(other.transform().localPosition().x, -2.0f, 1e-4f)
        << "the victim was killed before its update in the same frame (it stays at frame 2's -2)";
    EXPECT_TRUE(tweens.IsTweening("fresh")) << "the new tween is running";
    RunFrames(world, 1);
    // The new tween reads -2 at its first update (the next frame) and moves 1/3 of the way to 5.
    EXPECT_NEAR(other.transform().localPosition().x, -2.0f + 7.0f / 3.0f, 1e-4f)
        << "the fresh tween's first step from where the victim left it";
    // These are the second and third of the fresh tween's three frames.
    RunFrames(world, 2);
    EXPECT_NEAR(other.transform().localPosition().x, 5.0f, 1e-4f)
        << "the fresh tween ends on its target";
}

TEST_F(TweenLifetime, CallbackMayKillItsOwnSequence) {
    int after = 0;
    tweens.CreateSequence()
        .Append(MoveX(box, 1.0f, 0.05f))
        .AppendCallback([this] { tweens.Kill("self"); })
        .AppendCallback([&after] { ++after; })
        .Append(MoveX(box, 9.0f, 0.05f))
        .OnComplete([this] { ++completions; })
        .SetId("self");
    // The first step ends at frame 3, and both callbacks are due at that same moment. The sequence
    // therefore has to notice the kill between two steps of a single update, not just at the next
    // frame.
    RunFrames(world, 10);
    EXPECT_EQ(after, 0) << "steps after the kill do not run";
    EXPECT_EQ(completions, 0) << "nor the completion";
    EXPECT_NEAR(box.transform().localPosition().x, 1.0f, 1e-4f)
        << "the box stays where the first step of the killed sequence left it";
    EXPECT_EQ(tweens.ActiveCount(), 0) << "the killed sequence's tweens are all gone";
}

TEST_F(TweenLifetime, StaleHandleDoesNotReachTheSlotsNextTween) {
    engine::Tween first = MoveX(box, 1.0f, 0.0f);
    RunFrames(world, 1);
    ASSERT_FALSE(first.IsActive()) << "a 0 s tween is done after one update";
    RunFrames(world, 1);  // its slot is free for reuse now
    // Takes over the slot that the first tween left, so the old handle now points at a slot in use
    // by another tween.
    engine::Tween second = MoveX(box, 7.0f, 0.1f).OnComplete([this] { ++completions; });
    // Were these calls to reach the second tween, the kill would leave the box at x = 1, and the
    // new completion would replace the counting one and leave the counter at 0.
    first.Kill();
    first.SetEase(Ease::InBack).OnComplete(nullptr);
    RunFrames(world, 6);
    EXPECT_TRUE(completions == 1 && !second.IsActive()) << "the second tween ran to its end";
    EXPECT_NEAR(box.transform().localPosition().x, 7.0f, 1e-4f)
        << "the second tween, untouched by the stale handle, ends on its target";
}

TEST_F(TweenLifetime, KilledObjectInsideOneFrameIsNotWritten) {
    MoveX(box, 6.0f, 0.1f).SetId("cube42");
    tweens.Rotate(box, {0.0f, 90.0f, 0.0f}, 0.1f).SetId("cubeRotate42");
    RunFrames(world, 3);
    // Read just before the kill and compared exactly afterwards, so even a single late write to
    // the rotation would show.
    const glm::quat rotation = box.transform().rotation();
    EXPECT_EQ(tweens.Kill("cube42") + tweens.Kill("cubeRotate42"), 2) << "one tween per id";
    RunFrames(world, 5);
    EXPECT_NEAR(box.transform().localPosition().x, 3.0f, 1e-4f) << "the move stays put";
    EXPECT_EQ(box.transform().rotation(), rotation) << "the spin stays put";
}

// ---------------------------------------------------------------- rotation

struct RotationCase {
    const char* name;
    glm::vec3 fromEuler;
    // Degrees, not limited to one turn: -30 means the same pose as 330.
    glm::vec3 toEuler;
    float midwayYaw;  // yaw in [0, 360) halfway through
};

class ShortestRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(ShortestRotation, PassesTheShortWayRound) {
    const RotationCase& rc = GetParam();
    World world;
    Tweens& tweens = Tweens::Install(world);
    SceneObject& cube = world.CreateObject("Cube");
    cube.transform().SetRotation(engine::EulerToQuat(rc.fromEuler));
    // A linear ease puts frame 3 of 6 at exactly half of the turn, which is where midwayYaw
    // applies.
    tweens.Rotate(cube, rc.toEuler, 0.1f).SetEase(Ease::Linear);
    RunFrames(world, 3);
    const float yaw = engine::QuatToEuler(cube.transform().rotation()).y;
    // The difference is wrapped because yaw jumps at a full turn: 359.95 against 0 must count as
    // 0.05 off and not as nearly 360.
    EXPECT_NEAR(engine::WrapAngle180(yaw - rc.midwayYaw), 0.0f, 0.1f) << "yaw halfway " << yaw;
    RunFrames(world, 3);
    const glm::quat target = engine::EulerToQuat(rc.toEuler);
    // A quaternion and its negative describe the same rotation, so the dot product may come out
    // near 1 or near -1.
    EXPECT_NEAR(std::abs(glm::dot(cube.transform().rotation(), target)), 1.0f, 1e-5f)
        << "ends on the target rotation";
}

// From 350 to 10 the short way is +20 through 0. From 0 to 270 it is -90, so halfway is -45, or
// 315. From 10 to -30 it is -40, so halfway is -10, or 350.
INSTANTIATE_TEST_SUITE_P(
    Tweens, ShortestRotation,
    ::testing::Values(RotationCase{"AcrossZero", {0, 350, 0}, {0, 10, 0}, 0.0f},
                      RotationCase{"BackwardsQuarterTurn", {0, 0, 0}, {0, 270, 0}, 315.0f},
                      RotationCase{"NegativeAnglesAreTheSame", {0, 10, 0}, {0, -30, 0}, 350.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateBy, FullTurnAboutAWorldAxis) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    SceneObject& ribbon = world.CreateObject("Ribbon");
    // Start and end are the same pose here, so a tween that only went the shortest way between
    // poses would not move at all.
    tweens.RotateBy(ribbon, {0.0f, 360.0f, 0.0f}, 0.1f).SetEase(Ease::Linear);
    RunFrames(world, 3);
    EXPECT_NEAR(engine::QuatToEuler(ribbon.transform().rotation()).y, 180.0f, 0.1f)
        << "half of a full turn, not the shortest way to the same pose";
    RunFrames(world, 3);
    // With no rotation w is 1 or -1, and a full turn may end on either sign.
    EXPECT_NEAR(std::abs(ribbon.transform().rotation().w), 1.0f, 1e-5f) << "back to the start";
}

}  // namespace
