#pragma once
// The common part of the horizontal and the vertical layout: children one after another along
// one axis with spacing between them. Each child keeps its own size unless the layout controls
// that axis: then the children share the inner length along the main axis, or fill the inner
// breadth across it.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayout(int mainAxis) : _mainAxis(mainAxis) {}
    std::uint64_t SettingsHash() const override;

private:
    bool Controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    int _mainAxis;
};

}  // namespace engine
