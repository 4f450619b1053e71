#pragma once
// No window, no sound device: a virtual clock at exactly 60 frames per second, so that a headless
// run is the same run every time.
#include "engine/loop/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;
    bool headless() const override { return true; }
    float NextFrameDelta() override { return kFrameDelta; }
    bool PumpEvents(World& /*world*/) override { return true; }
};

}  // namespace engine
