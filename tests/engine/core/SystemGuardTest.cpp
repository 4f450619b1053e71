// A frame system that throws is one error line, as a failing component is: the frame ends, the
// other systems of that phase still run, and the world goes on to the next frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// One type plays both the failing and the healthy system, depending on the flag, and the flag
// governs the frame step and the focus change alike.
struct CountingSystem : engine::FrameSystem {
    bool throws = false;
    int runs = 0, focusChanges = 0;
    void Run(engine::World&, engine::FramePhase) override {
        // Counted before the throw, so a failed run counts as well and the test can see that the
        // system was called again.
        ++runs;
        if (throws) throw std::runtime_error("the socket went away");
    }
    void OnApplicationFocus(engine::World&, bool) override {
        ++focusChanges;
        if (throws) throw std::runtime_error("no disk");
    }
};

TEST(SystemGuard, AThrowingSystemIsOneErrorLineAndTheOthersStillRun) {
    const engine::FramePhase phases[] = {engine::FramePhase::Input, engine::FramePhase::Routines,
                                         engine::FramePhase::Tweens, engine::FramePhase::Http,
                                         engine::FramePhase::Draw};
    for (engine::FramePhase phase : phases) {
        // The same checks run for every phase, so the phase's number is added to any failure
        // message.
        SCOPED_TRACE(static_cast<int>(phase));
        // A new world for each phase, so that no system or count carries over from the phase
        // before.
        engine::World world;
        CountingSystem failing, after;
        failing.throws = true;
        // The failing system is added first, so the other one is reached only if the world carries
        // on past the exception.
        world.AddSystem(phase, failing);
        world.AddSystem(phase, after);
        engine::Log::Capture capture;
        ASSERT_NO_THROW(world.Frame(1.0f / 60.0f)) << "a system's failure stays inside the frame";
        ASSERT_NO_THROW(world.Frame(1.0f / 60.0f)) << "and the next frame runs";
        EXPECT_EQ(failing.runs, 2) << "the failing system is still asked every frame";
        EXPECT_EQ(after.runs, 2) << "the system after it runs in both frames";
        // One failure in each of two frames gives 2; the healthy system adds no error.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "one error line per failure";
        // The systems are declared after the world and so are destroyed before it, which is why
        // they are taken out first.
        world.RemoveSystem(failing);
        world.RemoveSystem(after);
    }
}

TEST(SystemGuard, AThrowingFocusChangeIsOneErrorLineAndTheOthersStillHear) {
    engine::World world;
    CountingSystem failing, after;
    failing.throws = true;
    world.AddSystem(engine::FramePhase::Input, failing);
    world.AddSystem(engine::FramePhase::Input, after);
    engine::Log::Capture capture;
    // No frame is run here, so the single error line comes from the focus handler and not from
    // Run.
    ASSERT_NO_THROW(world.SendApplicationFocus(false)) << "a failing focus change stays inside";
    EXPECT_EQ(after.focusChanges, 1) << "the system after it still hears of the change";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "one error line for the failure";
    world.RemoveSystem(failing);
    world.RemoveSystem(after);
}

}  // namespace
