#pragma once
// Scene content writes its colours as web-style hex numbers; this turns one into the engine's
// RGBA with channels from 0 to 1.
#include <glm/vec4.hpp>

namespace app::ui {

// A colour from 0xRRGGBB.
inline glm::vec4 Rgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

}  // namespace app::ui
