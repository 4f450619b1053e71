#pragma once
// Rotate: spins its object about its own up axis, speed x pi degrees a second (negative: the other
// way; the default turns about 15.7 degrees a second).
#include "engine/core/Component.h"

namespace Tavrin::Utilities::WireFrame {

class Rotate : public engine::Component {
public:
    float speed = -5.0f;

    void Update() override;
};

}  // namespace Tavrin::Utilities::WireFrame
