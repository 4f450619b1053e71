#pragma once
// The keys the game knows, from SDL's physical key codes (so letters stay put on any layout).
#include "engine/input/Key.h"

namespace engine::desktop {

Key KeyFromScancode(int scancode);

}  // namespace engine::desktop
