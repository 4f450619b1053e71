#include "cubegame/panels/ToggleIcon.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace cubegame {

void ToggleIcon::Awake() {
    engine::Toggle* toggle = _data.toggle.get();
    if (!toggle) return;
    engine::Ref<ToggleIcon> self(*this);
    _listener = toggle->onValueChanged.AddListener([self](bool) {
        if (self) self->Refresh();
    });
    Refresh();
}

void ToggleIcon::OnEnable() {
    Refresh();
}

void ToggleIcon::OnDestroy() {
    if (engine::Toggle* toggle = _data.toggle.get(); toggle && _listener != 0)
        toggle->onValueChanged.RemoveListener(_listener);
    _listener = 0;
}

void ToggleIcon::Refresh() {
    const engine::Toggle* toggle = _data.toggle.get();
    engine::Image* image = _data.image.get();
    if (!toggle || !image) return;
    const std::string& sprite = SpriteFor(toggle->isOn());
    // Only a change is written: a string copy each time the switch is looked at is not needed.
    if (image->sprite != sprite) image->sprite = sprite;
}

}  // namespace cubegame
