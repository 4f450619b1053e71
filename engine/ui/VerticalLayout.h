#pragma once
// VerticalLayout: children one below the other from the top, spacing apart.
#include "engine/ui/HorizontalOrVerticalLayout.h"

namespace engine {

class VerticalLayout : public HorizontalOrVerticalLayout {
public:
    VerticalLayout() : HorizontalOrVerticalLayout(1) {}
};

}  // namespace engine
