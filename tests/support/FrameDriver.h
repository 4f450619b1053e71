#pragma once
// Drives a world frame by frame on the virtual clock that headless runs use (60 frames a second).
#include "engine/core/World.h"
#include "engine/loop/Backend.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(engine::World& world, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i)
        world.Frame(dt);
}

// Runs frames until that much game time has passed (rounded to whole frames).
inline void RunSeconds(engine::World& world, double seconds, float dt = kFrame) {
    const double end = world.time().time + seconds - 1e-9;
    while (world.time().time < end)
        world.Frame(dt);
}

// Frames as the program runs them on a backend (its events, the frame, the drawing), on the
// virtual clock; false as soon as the backend asks to stop.
inline bool RunBackendFrames(engine::Backend& backend, engine::World& world, int frames,
                             float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
        if (!backend.PumpEvents(world)) return false;
        world.Frame(dt);
        backend.Present(world);
    }
    return true;
}

}  // namespace testing_support
