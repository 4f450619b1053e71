#pragma once
// Game time of one world. Inside a physics step deltaTime reads as the fixed step, as components
// written for a fixed-step engine expect.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame the world accepts; a stall of the machine must not turn into hundreds of steps.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;       // this frame's step, or the fixed step inside FixedUpdate
    float frameDeltaTime = 0.0f;  // this frame's step, always
    double time = 0.0;            // game time at this frame, seconds since the world began
    double fixedTime = 0.0;       // game time of the last physics step
    float fixedDeltaTime = kFixedDeltaTime;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
