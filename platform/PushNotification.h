#pragma once
// PushNotification: the place of push notifications in the boot scene. The game registers for
// none, so it has no behaviour.
#include "engine/core/Component.h"

namespace platform {

class PushNotification : public engine::Component {};

}  // namespace platform
