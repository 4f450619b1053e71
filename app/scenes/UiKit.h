#pragma once
// Small builders for the cube game's panels: a placed node, a picture, a caption, a push button
// (with its caption child "Text", the click sound and, for the one the player should press, the
// pulse) and an on/off switch row. They only put widgets together; the panels' behaviour is in
// cubegame/panels.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/scenes/Rgb.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
class Transform;
class World;
}  // namespace engine

namespace app::ui {

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};

// An object with a rectangle anchored at one point of its parent's.
engine::SceneObject& Node(engine::Transform& parent, std::string name, glm::vec2 position,
                          glm::vec2 size, glm::vec2 anchor = kCentre);
// An object covering its parent.
engine::SceneObject& Cover(engine::Transform& parent, std::string name);

engine::Image& Picture(engine::Transform& parent, std::string name, glm::vec2 position,
                       glm::vec2 size, glm::vec4 color, std::string sprite = {},
                       glm::vec2 anchor = kCentre);
engine::Text& Caption(engine::Transform& parent, std::string name, glm::vec2 position,
                      glm::vec2 size, int fontSize, glm::vec4 color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

struct ButtonLook {
    glm::vec4 color;
    std::string sprite;
    int fontSize = 30;
    glm::vec4 textColor{1.0f};
    bool pulse = false;  // draws the eye: the button the panel wants pressed
};
engine::Button& PushButton(engine::Transform& parent, std::string name, glm::vec2 position,
                           glm::vec2 size, const ButtonLook& look);

// A row that switches on and off as a whole: its label child "Label" on one side (the right one
// for a right-to-left language), the switch on the other.
engine::Toggle& SwitchRow(engine::Transform& parent, std::string name, glm::vec2 position,
                          glm::vec2 size, bool rightToLeft);

}  // namespace app::ui
