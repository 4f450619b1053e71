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

// The language of the device reads from right to left: rows and icons start at the right.
bool RightToLeft();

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

// A round button that shows only an icon (its child "Icon", a sprite "Icon/<name>" tinted by
// iconColor, on its child "Face", a disc of the given diameter), for the buttons players know by
// their picture: settings, back. The button itself is an invisible square hit area of side hit
// around the disc: a finger needs at least 44 points, and on the smallest phone screens (360 x
// 640 points) a canvas unit of the 540 x 960 reference is two thirds of a point.
struct IconButtonLook {
    glm::vec4 color;
    std::string icon;
    float diameter = 60.0f;
    float hit = 68.0f;
    glm::vec4 iconColor{1.0f};
};
engine::Button& IconButton(engine::Transform& parent, std::string name, glm::vec2 position,
                           const IconButtonLook& look, glm::vec2 anchor = kCentre);
// The round buttons in the top corners of a mode's screen (back, settings): how far their centres
// stand from the side and the top edges.
inline constexpr float kCornerButtonInset = 50.0f;
inline constexpr float kCornerButtonTop = 48.0f;
// Puts an icon (child "Icon") at the start of a captioned button (the right end for a right-to-
// left language) and moves the button's caption "Text" into the room left beside it.
engine::Image& IconBesideCaption(engine::Button& button, std::string icon, bool rightToLeft);

// A row that switches on and off as a whole: at its start its icon child "Icon" (onIcon while on,
// offIcon while off), then its label child "Label" (from the right for a right-to-left language),
// the switch at the other end.
struct SwitchIcons {
    std::string on;
    std::string off;
};
engine::Toggle& SwitchRow(engine::Transform& parent, std::string name, glm::vec2 position,
                          glm::vec2 size, bool rightToLeft, const SwitchIcons& icons);

}  // namespace app::ui
