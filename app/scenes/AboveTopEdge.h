#pragma once
// AboveTopEdge: keeps a widget anchored at its parent's bottom edge a margin above the parent's
// top edge, whatever the window's shape. The ribbon spawner sits so: its copies fall to height 0,
// and with every anchor of the chain at a bottom edge, height 0 is the bottom of the screen.
#include "engine/core/Component.h"

namespace app {

class AboveTopEdge : public engine::Component {
public:
    explicit AboveTopEdge(float margin) : _margin(margin) {}

    void Awake() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();
    float _margin;
};

}  // namespace app
