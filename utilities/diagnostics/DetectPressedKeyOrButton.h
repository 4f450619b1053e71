#pragma once
// The key-press display: each frame, logs in orange rich text the name of every key and pointer
// button ("Mouse0" primary, "Mouse1" secondary, "Mouse2" middle) that went down in that frame.
#include "engine/core/Component.h"

namespace Tavrin::Utilities {

class DetectPressedKeyOrButton : public engine::Component {
public:
    void Update() override;
};

}  // namespace Tavrin::Utilities
