#pragma once
// Drives a world frame by frame on the virtual clock that headless runs use (60 frames a second).
#include "engine/core/World.h"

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

}  // namespace testing_support
