#pragma once
// Button: runs its click listeners when pressed and released on it. A button that is not
// interactable, switched off, hidden or covered by another widget takes no click. It needs a
// graphic (an image on its object, or a child's) to be hit at all.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent<> onClick{"Button.onClick"};

    // Held down by the pointer right now.
    bool isPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override { _pressed = false; }
    void Describe(nlohmann::ordered_json& state) const override;

private:
    bool _pressed = false;
};

}  // namespace engine
