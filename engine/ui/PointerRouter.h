#pragma once
// PointerRouter: turns the primary pointer's press, moves and release into widget events. A press
// goes to the handler nearest above the topmost widget under it; a click is a press and a release
// on the same handler; moving farther than dragThreshold from the press starts a drag of the
// nearest drag handler, which cancels the click of a different press target. The game's own
// polling of the pointer (Input) is untouched: it sees every press whether a widget took it or not.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Input;
class SceneObject;
class UiSystem;

class PointerRouter {
public:
    float dragThreshold = 10.0f;  // pixels

    void Process(const Input& input, const UiSystem& ui);

    bool pressed() const { return _pressed; }
    bool dragging() const { return _dragging; }
    SceneObject* pressTarget() const { return _pressTarget.get(); }
    SceneObject* dragTarget() const { return _dragTarget.get(); }

private:
    void Press(glm::vec2 position, const UiSystem& ui);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position, const UiSystem& ui);
    PointerEventData Data(glm::vec2 position) const;

    Ref<SceneObject> _pressTarget;
    Ref<SceneObject> _dragTarget;
    bool _pressed = false;
    bool _dragging = false;
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
};

}  // namespace engine
