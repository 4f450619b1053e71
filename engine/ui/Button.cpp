/*
 * Tracks whether the pointer holds the button down, and passes a click to the listeners only while
 * the button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = interactable;
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Describe(nlohmann::ordered_json& state) const {
    state["interactable"] = interactable;
}

}  // namespace engine
