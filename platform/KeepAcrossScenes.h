#pragma once
// KeepAcrossScenes: marks its scene object (its root, as the engine keeps whole trees) to survive
// scene loads, when it is first enabled, before its first frame.
#include "engine/core/Component.h"

namespace platform {

class KeepAcrossScenes : public engine::Component {
public:
    void Start() override;
};

}  // namespace platform
