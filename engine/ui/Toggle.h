#pragma once
// Toggle: an on/off switch. Its value-changed listeners run on every change of the state, whether
// a click or code made it (SetIsOnWithoutNotify is the quiet way); setting the state it already
// has changes nothing and tells no one. Its check mark graphic shows while it is on.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged{"Toggle.onValueChanged"};

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // The check mark may be given after the state was set: it is matched to the state here.
    void Start() override;
    void OnPointerClick(const PointerEventData& data) override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void ShowCheckMark();
    bool _isOn = true;
};

}  // namespace engine
