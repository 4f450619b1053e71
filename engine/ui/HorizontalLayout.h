#pragma once
// HorizontalLayout: children side by side from the left, spacing apart.
#include "engine/ui/HorizontalOrVerticalLayout.h"

namespace engine {

class HorizontalLayout : public HorizontalOrVerticalLayout {
public:
    HorizontalLayout() : HorizontalOrVerticalLayout(0) {}
};

}  // namespace engine
