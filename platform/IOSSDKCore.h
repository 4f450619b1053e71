#pragma once
// IOSSDKCore: the iOS build's outgoing bridge. The iOS part is not built here, so it has no
// behaviour; the boot scene carries it beside the iOS callbacks so the scene matches the phone's.
#include "engine/core/Component.h"

namespace platform {

class IOSSDKCore : public engine::Component {};

}  // namespace platform
