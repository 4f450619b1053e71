/*
 * Keeps the on/off state and the check mark's enabled flag in step, since state changes pass
 * through SetIsOnWithoutNotify.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    // Runs after the state and check mark are updated, so listeners that read isOn see the new
    // value.
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheckMark();
}

void Toggle::Start() {
    ShowCheckMark();
}

void Toggle::ShowCheckMark() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    SetIsOn(!_isOn);
}

void Toggle::Describe(nlohmann::ordered_json& state) const {
    state["isOn"] = _isOn;
    state["interactable"] = interactable;
}

}  // namespace engine
