#pragma once
// Small builders of widgets for the scenes that are mostly canvas: a rectangle placed in its
// parent, a coloured image, a line of text. Positions and sizes are canvas units; the anchor is a
// point of the parent's rectangle (0, 0 its bottom-left, 1, 1 its top-right).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/scenes/Rgb.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace app::ui {

engine::RectTransform& Rect(engine::World& world, engine::Transform& parent, std::string name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Decoration only: it does not take the pointer unless the caller turns that back on.
engine::Image& Image(engine::World& world, engine::Transform& parent, std::string name,
                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                     std::string sprite = {});
// A pill centred at position: a rectangle with round ends as high as it is; the returned image
// is its middle part, the ends its children.
engine::Image& Pill(engine::World& world, engine::Transform& parent, std::string name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color);
engine::Text& Label(engine::World& world, engine::Transform& parent, std::string name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string text,
                    int fontSize, glm::vec4 color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

}  // namespace app::ui
