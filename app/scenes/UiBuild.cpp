/*
 * Builds canvas widgets by creating a child object under the given parent, placing its rectangle
 * and returning the new component, so the caller can adjust it further. Image and Label both start
 * from Rect and add their component to the object it made, while Pill is put together from three
 * Images.
 */
#include "app/scenes/UiBuild.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::ui {

engine::RectTransform& Rect(engine::World& world, engine::Transform& parent, std::string name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& obj = world.CreateObject(std::move(name), &parent);
    auto& rect = obj.AddComponent<engine::RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
}

engine::Image& Image(engine::World& world, engine::Transform& parent, std::string name,
                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                     std::string sprite) {
    auto& image = Rect(world, parent, std::move(name), anchor, position, size)
                      .gameObject()
                      .AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

engine::Image& Pill(engine::World& world, engine::Transform& parent, std::string name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    // The middle gives up half a height at each end for the caps: a 200 by 40 pill gets a body 160
    // wide. The width must be at least the height, or this goes negative.
    engine::Image& body =
        Image(world, parent, std::move(name), anchor, position, {size.x - size.y, size.y}, color);
    // Each cap is a circle centred on an end of the body; for 200 by 40 they sit at -80 and 80
    // with radius 20, reaching the full 200.
    for (const float side : {-1.0f, 1.0f})
        Image(world, body.transform(), side < 0 ? "CapL" : "CapR", {0.5f, 0.5f},
              {side * (size.x - size.y) * 0.5f, 0.0f}, glm::vec2(size.y), color, "Circle");
    return body;
}

engine::Text& Label(engine::World& world, engine::Transform& parent, std::string name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string text,
                    int fontSize, glm::vec4 color, engine::TextAnchor align) {
    auto& label = Rect(world, parent, std::move(name), anchor, position, size)
                      .gameObject()
                      .AddComponent<engine::Text>(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    // Text laid over a button leaves the press to what lies beneath.
    label.raycastTarget = false;
    return label;
}

}  // namespace app::ui
