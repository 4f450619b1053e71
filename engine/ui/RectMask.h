#pragma once
// RectMask: the object's children are seen, and take the pointer, only inside its rectangle (the
// viewport of a scroll view).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
