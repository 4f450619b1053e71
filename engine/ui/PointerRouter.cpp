/*
 * Follows one press of button 0 from down to up and sends the matching events. Press() chooses a
 * press target and a drag target from a single raycast, Move() may turn the press into a drag, and
 * Release() finishes whichever are still live. The targets are fetched again after handlers have
 * run, since a handler can change or destroy them.
 */
#include "engine/ui/PointerRouter.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Either interface is enough to become the drag target; an object with only an end-drag handler is
// passed over.
SceneObject* FindDragHandler(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (HasHandler<IDragHandler>(*o) || HasHandler<IBeginDragHandler>(*o)) return o;
    }
    return nullptr;
}

}  // namespace

PointerEventData PointerRouter::Data(glm::vec2 position) const {
    PointerEventData data;
    data.position = position;
    data.pressPosition = _pressPosition;
    // Measured from _lastPosition, so the data must be built before that is updated.
    data.delta = position - _lastPosition;
    return data;
}

void PointerRouter::Process(const Input& input, const UiSystem& ui) {
    const glm::vec2 position = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        Press(position, ui);
        return;
    }
    if (!_pressed) return;
    Move(position);
    // The second test ends a press that went down and up within one frame: the press call returned
    // early, and the next one finds the button no longer held.
    if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) Release(position, ui);
}

void PointerRouter::Press(glm::vec2 position, const UiSystem& ui) {
    _pressed = true;
    _dragging = false;
    // Setting both makes the delta of the down event zero.
    _pressPosition = _lastPosition = position;
    SceneObject* hit = ui.Raycast(position);
    _pressTarget = FindPressHandler(hit);
    _dragTarget = FindDragHandler(hit);
    if (SceneObject* target = _pressTarget.get()) {
        const PointerEventData data = Data(position);
        SendToHandlers<IPointerDownHandler>(*target, "OnPointerDown",
                                            [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
}

void PointerRouter::Move(glm::vec2 position) {
    SceneObject* drag = _dragTarget.get();
    // The distance is taken from the press point, not the last position, so a slow drag still adds
    // up to the threshold.
    if (drag && !_dragging && glm::length(position - _pressPosition) >= dragThreshold) {
        _dragging = true;
        const PointerEventData data = Data(position);
        // An object that is both targets keeps its press, and can still be clicked after the drag.
        if (SceneObject* press = _pressTarget.get(); press && press != drag) {
            // The drag wins: the press target will not be clicked by this press.
            SendToHandlers<IPointerUpHandler>(*press, "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            _pressTarget.reset();
        }
        SendToHandlers<IBeginDragHandler>(*drag, "OnBeginDrag",
                                          [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    drag = _dragTarget.get();
    if (drag && _dragging && position != _lastPosition) {
        const PointerEventData data = Data(position);
        SendToHandlers<IDragHandler>(*drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
    _lastPosition = position;
}

void PointerRouter::Release(glm::vec2 position, const UiSystem& ui) {
    // Process() has just run Move() with this position, so the delta is zero here.
    const PointerEventData data = Data(position);
    if (SceneObject* press = _pressTarget.get()) {
        SendToHandlers<IPointerUpHandler>(*press, "OnPointerUp",
                                          [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        press = _pressTarget.get();
        // A fresh raycast decides the click: releasing over something that leads to another click
        // handler, or to none, sends no click.
        if (press && FindHandlerUpwards<IPointerClickHandler>(ui.Raycast(position)) == press) {
            SendToHandlers<IPointerClickHandler>(
                *press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (SceneObject* drag = _dragTarget.get(); drag && _dragging) {
        SendToHandlers<IEndDragHandler>(*drag, "OnEndDrag",
                                        [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    _pressTarget.reset();
    _dragTarget.reset();
    _pressed = false;
    _dragging = false;
}

}  // namespace engine
