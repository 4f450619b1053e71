// Resumable routines driven frame by frame on the virtual clock (1/60 s).
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "support/FrameDriver.h"

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;
using engine::SceneObject;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::World;
using testing_support::RunFrames;

namespace {

// Has no behaviour of its own. A routine is started on a component, and that component's object
// decides by its active state and its life whether the routine goes on.
class Owner : public engine::Component {};

// Sets its flag when destroyed: proves the coroutine frame that holds it was torn down.
struct FrameGuard {
    // Must outlive the coroutine frame. The fixture's world is destroyed after a test's local
    // variables, so a routine holding this guard has to end within the test body.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Records the frame number at the start and after every wait. The loop never ends by itself, so
// the guard's destructor can only run when the suspended coroutine is destroyed from outside.
Routine Every(World& world, float seconds, std::vector<std::int64_t>& frames, bool& destroyed) {
    FrameGuard guard{&destroyed};
    for (;;) {
        frames.push_back(world.time().frameCount);
        co_await WaitSeconds(seconds);
    }
}

class RoutinesTest : public ::testing::Test {
protected:
    World world;
    // Members are built in declaration order, so the world exists first, and the routines are
    // installed before a test can start one.
    Routines& routines = Routines::Install(world);
    SceneObject& object = world.CreateObject("Ribbon");
    Owner& owner = object.AddComponent<Owner>();
};

TEST_F(RoutinesTest, WaitResumesAtTheRightFramesAndEndsWhenDeactivated) {
    std::vector<std::int64_t> frames;
    bool destroyed = false;
    RunFrames(world, 1);
    engine::StartRoutine(owner, Every(world, 0.05f, frames, destroyed));
    // Eleven frames have run after this. The step after frame 10 would come at 13, so exactly four
    // are expected.
    RunFrames(world, 10);
    // Started after frame 1; 0.05 s is three frames of 1/60 s.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 4, 7, 10})) << "frames of each step";
    object.SetActive(false);
    RunFrames(world, 1);
    EXPECT_TRUE(destroyed) << "deactivating the object destroyed the coroutine frame";
    EXPECT_EQ(routines.RunningCount(), 0) << "the routine of a deactivated object no longer runs";
    // Ten more frames would hold three further steps if switching the object on again revived the
    // routine.
    object.SetActive(true);
    RunFrames(world, 10);
    EXPECT_EQ(frames.size(), 4u) << "a stopped routine never comes back";
}

TEST_F(RoutinesTest, DestroyingTheObjectStopsItBeforeItsNextStep) {
    std::vector<std::int64_t> frames;
    bool destroyed = false;
    // A wait of 0 s still gives up the rest of the frame: the steps fall at 0 (inside the start),
    // 1 and 2 instead of looping without end.
    engine::StartRoutine(owner, Every(world, 0.0f, frames, destroyed));
    RunFrames(world, 2);
    world.Destroy(object);  // marked now, removed at the end of the next frame
    // The object is only marked while this frame runs, so the mark alone has to keep the routine
    // from stepping at frame 3.
    RunFrames(world, 1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2})) << "no step after the destroy";
    EXPECT_TRUE(destroyed) << "its frame was destroyed";
}

Routine SetsFlagThenWaits(bool& flag, int& steps) {
    flag = true;
    ++steps;
    co_await NextFrame();
    ++steps;
}

TEST_F(RoutinesTest, StartRunsTheFirstStepBeforeReturning) {
    bool flag = false;
    int steps = 0;
    RoutineHandle handle = engine::StartRoutine(owner, SetsFlagThenWaits(flag, steps));
    EXPECT_TRUE(flag && steps == 1) << "the first step ran inside Start";
    EXPECT_TRUE(handle.IsRunning()) << "waiting for the next frame";
    RunFrames(world, 1);
    EXPECT_EQ(steps, 2) << "resumed in the next frame";
    EXPECT_FALSE(handle.IsRunning()) << "and ended";
}

Routine Inner(World& world, std::int64_t& endFrame) {
    co_await WaitSeconds(0.1f);
    endFrame = world.time().frameCount;
}

Routine Outer(World& world, engine::Component& owner, std::int64_t& innerEnd,
              std::int64_t& outerResumed) {
    // Started from within another routine's step. The inner one runs up to its own wait before
    // this call returns, so both waits begin in the same frame.
    RoutineHandle inner = engine::StartRoutine(owner, Inner(world, innerEnd));
    co_await inner;
    outerResumed = world.time().frameCount;
}

TEST_F(RoutinesTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    std::int64_t innerEnd = -1;
    std::int64_t outerResumed = -1;
    RoutineHandle outer = engine::StartRoutine(owner, Outer(world, owner, innerEnd, outerResumed));
    // The inner wait began at frame 0 and is due at frame 6, so five frames stop just short of it.
    RunFrames(world, 5);
    EXPECT_EQ(outerResumed, -1) << "still waiting for the inner routine";
    RunFrames(world, 1);
    EXPECT_EQ(innerEnd, 6) << "0.1 s is six frames";
    // If the waiter were only looked at again in the next frame, this would read 7.
    EXPECT_EQ(outerResumed, 6) << "the waiting routine goes on in the same phase";
    EXPECT_FALSE(outer.IsRunning()) << "the outer routine ended after the inner one";
}

Routine InnerThatFails(World& world, std::int64_t& failFrame) {
    co_await WaitSeconds(0.1f);
    failFrame = world.time().frameCount;
    // Thrown after a wait, so the exception leaves a step that the frame loop resumed and not the
    // call that started the routine.
    throw std::runtime_error("inner failed");
}

Routine OuterOfFailing(World& world, engine::Component& owner, std::int64_t& innerFail,
                       std::int64_t& outerResumed) {
    // The inner exception does not come out of this await. If it did, the next line would be
    // skipped and outerResumed would stay at -1.
    co_await engine::StartRoutine(owner, InnerThatFails(world, innerFail));
    outerResumed = world.time().frameCount;
}

TEST_F(RoutinesTest, AwaitingARoutineThatFailsResumesInTheSamePhaseAsAnEnding) {
    engine::Log::Capture log;
    std::int64_t innerFail = -1;
    std::int64_t outerResumed = -1;
    engine::StartRoutine(owner, OuterOfFailing(world, owner, innerFail, outerResumed));
    RunFrames(world, 6);
    EXPECT_EQ(innerFail, 6) << "the inner routine failed after 0.1 s";
    EXPECT_EQ(outerResumed, 6) << "its failure ends it like a return: the waiter goes on at once";
    EXPECT_TRUE(log.Contains("inner failed")) << "the failure is logged";
}

Routine WaitsForFlag(World& world, const bool& flag, std::int64_t& resumedAt) {
    // The lambda holds a reference, so every check sees the flag's current value. The flag must
    // live as long as the routine waits on it.
    co_await WaitUntil([&flag] { return flag; });
    resumedAt = world.time().frameCount;
}

TEST_F(RoutinesTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    std::int64_t resumedAt = -1;
    engine::StartRoutine(owner, WaitsForFlag(world, flag, resumedAt));
    RunFrames(world, 3);
    EXPECT_EQ(resumedAt, -1) << "the condition does not hold";
    // Set between frames 3 and 4, so frame 4 is the first that can see it.
    flag = true;
    RunFrames(world, 1);
    EXPECT_EQ(resumedAt, 4) << "resumed in the first phase that saw it hold";

    std::int64_t immediate = -1;
    engine::StartRoutine(owner, WaitsForFlag(world, flag, immediate));
    // No frame has run since the start, so the value was written inside StartRoutine, while the
    // frame count was still 4.
    EXPECT_EQ(immediate, 4) << "a condition that already holds does not wait";
}

// The count is one for the step inside the start plus one for each frame the routine lives
// through, so n frames give n + 1.
Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

TEST_F(RoutinesTest, StopByHandleAndStopAllOfAComponent) {
    SceneObject& other = world.CreateObject("Other");
    Owner& otherOwner = other.AddComponent<Owner>();
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = engine::StartRoutine(owner, CountFrames(a));
    engine::StartRoutine(owner, CountFrames(b));
    engine::StartRoutine(otherOwner, CountFrames(c));
    // All three counters stand at 1 after the start and at 3 after these two frames, where a
    // stops. Two more frames take b and c to 5, then b stops, and the last two take c to 7.
    RunFrames(world, 2);
    ha.Stop();
    EXPECT_FALSE(ha.IsRunning()) << "a stopped handle reads as not running";
    RunFrames(world, 2);
    engine::StopAllRoutines(owner);
    RunFrames(world, 2);
    EXPECT_EQ(a, 3) << "stopped by handle after two frames";
    EXPECT_EQ(b, 5) << "stopped with all of its component's routines after four";
    EXPECT_EQ(c, 7) << "another component's routine runs on";
    EXPECT_EQ(routines.RunningCount(), 1) << "only the other component's routine is left";
}

// Takes the handle by reference because it is assigned only after StartRoutine has returned, which
// is after the first step has run.
Routine StopsItself(RoutineHandle& self, int& steps) {
    ++steps;
    // This wait lets the test store the handle. A stop in the first step would act on a handle
    // that does not yet refer to this routine.
    co_await NextFrame();
    ++steps;
    // A coroutine may only be destroyed while it is suspended, so a stop from inside its own step
    // cannot tear it down on the spot.
    self.Stop();  // takes effect at the next wait
    co_await NextFrame();
    ++steps;
}

TEST_F(RoutinesTest, RoutineMayStopItself) {
    RoutineHandle self;
    int steps = 0;
    self = engine::StartRoutine(owner, StopsItself(self, steps));
    // The second step comes in frame 1. A third would come in frame 2, so three frames leave room
    // for it to show up.
    RunFrames(world, 3);
    EXPECT_EQ(steps, 2) << "no step after stopping itself";
    EXPECT_FALSE(self.IsRunning()) << "a routine that stopped itself reads as not running";
}

Routine Throws(int& steps) {
    ++steps;
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutinesTest, FailureIsLoggedAndEndsTheRoutineOnly) {
    engine::Log::Capture log;
    int steps = 0, other = 0;
    RoutineHandle failing = engine::StartRoutine(owner, Throws(steps));
    engine::StartRoutine(owner, CountFrames(other));
    // The failure comes in frame 1. The second frame shows that the ended routine is not resumed
    // or logged again, and brings the other counter to 1 + 2 = 3.
    RunFrames(world, 2);
    EXPECT_FALSE(failing.IsRunning()) << "the failing routine ended";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "one error line";
    EXPECT_TRUE(log.Contains("boom")) << "naming the failure";
    EXPECT_EQ(other, 3) << "the frame and other routines went on";
}

TEST_F(RoutinesTest, InactiveOwnerCannotStart) {
    engine::Log::Capture log;
    object.SetActive(false);
    int count = 0;
    // Calling CountFrames only creates the coroutine, and its body waits for StartRoutine to run
    // it. That is why a refused start leaves the count at 0.
    RoutineHandle handle = engine::StartRoutine(owner, CountFrames(count));
    EXPECT_EQ(count, 0) << "no step ran";
    EXPECT_FALSE(handle.IsRunning()) << "a routine that never started reads as not running";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "a warning says why";
}

// A service whose results come after the Routines phase wakes the routine itself.
TEST_F(RoutinesTest, ResumeIfReadyGoesOnAtOnceOnlyWhenTheWaitIsOver) {
    bool flag = false;
    std::int64_t resumed = -1;
    RunFrames(world, 1);
    // The wait begins in frame 1 with the flag still false. Setting the flag right after shows
    // that the frame number, not the condition, holds back the first ResumeIfReady.
    RoutineHandle handle = engine::StartRoutine(owner, WaitsForFlag(world, flag, resumed));
    flag = true;
    routines.ResumeIfReady(handle);
    EXPECT_EQ(resumed, -1) << "not again in the frame it began waiting in";
    // Must be cleared before the next frame, or the Routines phase of frame 2 would resume the
    // routine by itself.
    flag = false;
    RunFrames(world, 1);
    routines.ResumeIfReady(handle);
    EXPECT_EQ(resumed, -1) << "its condition does not hold: it keeps waiting";
    flag = true;
    routines.ResumeIfReady(handle);
    // The frame count is still 2: no frame ran between setting the flag and this check.
    EXPECT_EQ(resumed, 2) << "resumed there and then, outside the phase";
    EXPECT_FALSE(handle.IsRunning()) << "and ended";

    std::int64_t orphan = -1;
    flag = false;
    RoutineHandle gone = engine::StartRoutine(owner, WaitsForFlag(world, flag, orphan));
    // Moves past the frame in which the wait began, so the same-frame rule cannot be what stops
    // the routine below. Only the destroyed owner is left as the reason.
    RunFrames(world, 1);
    world.Destroy(object);
    flag = true;
    routines.ResumeIfReady(gone);
    EXPECT_EQ(orphan, -1) << "a destroyed owner's routine does not go on";
    EXPECT_FALSE(gone.IsRunning()) << "it ends instead";
}

}  // namespace
