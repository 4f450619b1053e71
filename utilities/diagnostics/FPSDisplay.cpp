/*
 * Builds a canvas with a text strip once, then refreshes the strip's size and wording every update
 * from a running average of the frame time. The two handles stored at the end of Awake are what
 * Update works through.
 */
#include "utilities/diagnostics/FPSDisplay.h"

#include <cstdio>
#include <limits>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Tavrin::Utilities {

void FPSDisplay::Awake() {
    engine::World& w = world();
    engine::SceneObject& canvasObj = w.CreateObject("FPSDisplay", &transform());
    canvasObj.AddComponent<engine::Canvas>().sortingOrder = std::numeric_limits<int>::max();
    engine::SceneObject& textObj = w.CreateObject("Text", &canvasObj.transform());
    auto& strip = textObj.AddComponent<engine::RectTransform>();
    strip.anchorMin = {0.0f, 1.0f};
    strip.anchorMax = {1.0f, 1.0f};
    strip.pivot = {0.0f, 1.0f};
    // The height stays 0 until the first Update knows the screen size.
    strip.sizeDelta = {0.0f, 0.0f};
    auto& text = textObj.AddComponent<engine::Text>();
    text.alignment = engine::TextAnchor::UpperLeft;
    text.raycastTarget = false;
    text.outline = engine::TextOutline{};
    _strip = strip;
    _text = text;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time. The average starts at 0, so a first frame
    // of 0.016 s shows as 1.6 ms.
    _deltaTime += (world().time().frameDeltaTime - _deltaTime) * kSmoothing;
    engine::Text* text = _text.get();
    engine::RectTransform* strip = _strip.get();
    if (!text || !strip) return;
    const auto* canvas = strip->rootCanvas();
    // Whole-number arithmetic: a height of 1080 gives 21.
    const int height = canvas ? static_cast<int>(canvas->screenSize().y) * 2 / 100 : 0;
    strip->sizeDelta = {0.0f, static_cast<float>(height)};
    text->fontSize = height;
    const float msec = _deltaTime * 1000.0f;
    const float fps = _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", msec, fps);
    text->text = line;
}

}  // namespace Tavrin::Utilities
