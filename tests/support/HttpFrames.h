#pragma once
// Frames on the virtual clock for worlds that make HTTP requests. The transfers run on a thread of
// their own in real time, so between frames these helpers give that thread time, with deadlines
// generous enough that a loaded machine only makes a test slower, never wrong.
#include <chrono>

#include "engine/core/World.h"
#include "engine/http/Http.h"
#include "support/FrameDriver.h"

namespace testing_support {

inline constexpr std::chrono::seconds kHttpDeadline{30};

// Runs frames until `done()` holds (true) or the real-time deadline passes (false). Before each
// frame it waits up to a few milliseconds, less when the transfer thread is idle.
template <class Predicate>
bool RunFramesUntil(engine::World& world, Predicate&& done,
                    std::chrono::steady_clock::duration deadline = kHttpDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (engine::Http* http = world.FindService<engine::Http>())
            http->WaitForTransfers(std::chrono::milliseconds(5));
        world.Frame(kFrame);
    }
    return true;
}

// One frame, after every request on the transfer thread has finished: each request then takes the
// same number of frames every run. False if the transfers did not finish within the deadline.
inline bool SettledFrame(engine::World& world) {
    if (engine::Http* http = world.FindService<engine::Http>()) {
        if (!http->WaitForTransfers(kHttpDeadline)) return false;
    }
    world.Frame(kFrame);
    return true;
}

}  // namespace testing_support
