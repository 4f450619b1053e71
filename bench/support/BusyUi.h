#pragma once
// What the window benchmarks share: whether there is a display to open a window on, and the UI
// of their busy frames, eight labelled score panels down a phone-sized canvas.
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bench_support {

inline bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

inline void AddScorePanels(engine::World& world) {
    auto& canvasObj = world.CreateObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>().referenceResolution = {540, 960};
    for (int i = 0; i < 8; ++i) {
        auto& panel = world.CreateObject("Panel", &canvasObj.transform());
        panel.AddComponent<engine::RectTransform>().Place({0.5f, 1.0f}, {0.0f, -60.0f - 90.0f * i},
                                                          {400, 70});
        panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.3f};
        auto& label = world.CreateObject("Label", &panel.transform());
        label.AddComponent<engine::RectTransform>().Stretch();
        label.AddComponent<engine::Text>("Score " + std::to_string(i * 100)).fontSize = 32;
    }
}

}  // namespace bench_support
