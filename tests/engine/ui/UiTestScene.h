#pragma once
// A world with Input and a 540 x 960 pixel canvas, and small builders of widgets, for the UI tests.
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/FrameDriver.h"

namespace ui_test {

struct UiScene {
    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    engine::Canvas* canvas = nullptr;

    UiScene() {
        input.SetScreenSize({540, 960});
        canvas = &world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    }

    // A rectangle object under parent, anchored at the parent's centre.
    engine::RectTransform& Rect(const std::string& name, engine::Transform& parent,
                                glm::vec2 position, glm::vec2 size) {
        auto& obj = world.CreateObject(name, &parent);
        auto& rt = obj.AddComponent<engine::RectTransform>();
        rt.Place({0.5f, 0.5f}, position, size);
        return rt;
    }
    engine::Image& Panel(const std::string& name, engine::Transform& parent, glm::vec2 position,
                         glm::vec2 size) {
        return Rect(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    }
    engine::Button& ButtonAt(const std::string& name, engine::Transform& parent, glm::vec2 position,
                             glm::vec2 size = {100, 50}) {
        auto& image = Panel(name, parent, position, size);
        return image.gameObject().AddComponent<engine::Button>();
    }
    engine::Transform& root() { return canvas->transform(); }

    // A press and a release at that screen point, and the frames that deliver them.
    void Click(glm::vec2 screen) {
        input.QueuePointerDown(screen);
        input.QueuePointerUp(screen);
        testing_support::RunFrames(world, 2);
    }
};

}  // namespace ui_test
