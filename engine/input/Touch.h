#pragma once
// One finger on the screen as a frame sees it. A touch lives from the frame it begins to the frame
// it ends or is cancelled; in between each frame reports it as moved or stationary.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
