#pragma once
// BaseWindow: the pop-up animation of a window. The window's direct child "window" is its visible
// body: opening grows it from nothing to 1.1 and settles at 1, closing swells to 1.1 and shrinks
// to nothing, 0.2 s per step. While one animation runs a further Show or Hide is dropped, with one
// exception: a Show during a closing animation takes over from it. Windows close from their
// disable step, so that closing runs unseen; a window reopened before it ended would otherwise
// stand open with its body at scale zero.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class SceneObject;
}

namespace services {

class BaseWindow : public engine::Component {
public:
    static constexpr const char* kBodyName = "window";
    static constexpr float kStepSeconds = 0.2f;

    // True while an opening or closing animation runs. The name is kept as the game's interface
    // spells it.
    bool isAniming = false;

    void Show();
    // isDestory: destroy the window's object when the closing animation ends (the parameter's
    // name is kept as the game's interface spells it).
    void Hide(bool isDestory);

    bool isClosing() const { return isAniming && _closing; }

private:
    engine::SceneObject* Body();

    engine::Sequence _animation;
    bool _closing = false;
};

}  // namespace services
