#pragma once
// FPSDisplay: the smoothed frame time and frame rate, drawn in a strip along the top of the window
// (as wide as the screen and 2 % of its height, in a font of that height), above every other
// canvas. It builds its own canvas on a child object, so it belongs on an object outside any
// canvas; the text takes no pointer presses.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tavrin::Utilities {

class FPSDisplay : public engine::Component {
public:
    static constexpr float kSmoothing = 0.1f;

    void Awake() override;
    void Update() override;

    // Seconds per frame, smoothed.
    float deltaTime() const { return _deltaTime; }
    const engine::Ref<engine::Text>& label() const { return _text; }

private:
    float _deltaTime = 0.0f;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::RectTransform> _strip;
};

}  // namespace Tavrin::Utilities
