#pragma once
// AdTipWindow: the notice shown when no rewarded advertisement is ready. It opens each time its
// object is activated (drawn above its sibling panels) and closes when deactivated; its close
// button deactivates it. Its texts are set once, from the language table, before its first frame.
// Build the "window" body before adding the component, or keep the object inactive until then.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/window/BaseWindow.h"

namespace services {

class AdTipWindow : public BaseWindow {
public:
    // The widgets the scene gives the window: its title (left as the scene wrote it), the body
    // text and the close button, whose own text widget shows the caption.
    void SetWidgets(engine::Text* topText, engine::Text* descText, engine::Button* closeButton);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> _topText;
    engine::Ref<engine::Text> _descText;
    engine::Ref<engine::Button> _closeButton;
};

}  // namespace services
