#include "app/scenes/UiKit.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/sound/BtnClickSound.h"
#include "services/sound/BtnShockAnim.h"
#include "services/sound/SoundManager.h"

namespace app::ui {

engine::SceneObject& Node(engine::Transform& parent, std::string name, glm::vec2 position,
                          glm::vec2 size, glm::vec2 anchor) {
    engine::SceneObject& obj = parent.gameObject().world().CreateObject(std::move(name), &parent);
    obj.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return obj;
}

engine::SceneObject& Cover(engine::Transform& parent, std::string name) {
    engine::SceneObject& obj = parent.gameObject().world().CreateObject(std::move(name), &parent);
    obj.AddComponent<engine::RectTransform>().Stretch();
    return obj;
}

engine::Image& Picture(engine::Transform& parent, std::string name, glm::vec2 position,
                       glm::vec2 size, glm::vec4 color, std::string sprite, glm::vec2 anchor) {
    engine::SceneObject& obj = Node(parent, std::move(name), position, size, anchor);
    auto& image = obj.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& Caption(engine::Transform& parent, std::string name, glm::vec2 position,
                      glm::vec2 size, int fontSize, glm::vec4 color, engine::TextAnchor align) {
    engine::SceneObject& obj = Node(parent, std::move(name), position, size);
    auto& text = obj.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    // Captions never take the pointer: a click on a caption is a click on what lies under it.
    text.raycastTarget = false;
    return text;
}

engine::Button& PushButton(engine::Transform& parent, std::string name, glm::vec2 position,
                           glm::vec2 size, const ButtonLook& look) {
    engine::Image& face = Picture(parent, std::move(name), position, size, look.color, look.sprite);
    engine::SceneObject& obj = face.gameObject();
    auto& button = obj.AddComponent<engine::Button>();
    // The caption keeps clear of the rounded ends and of the lip along the bottom.
    engine::Text& text =
        Caption(obj.transform(), "Text", {0.0f, size.y * 0.04f},
                {size.x - size.y * 0.6f, size.y * 0.8f}, look.fontSize, look.textColor);
    text.outline = engine::TextOutline{{0.0f, 0.0f, 0.0f, 0.25f}, {0.0f, -2.0f}};
    obj.AddComponent<services::BtnClickSound>();
    if (look.pulse) obj.AddComponent<services::BtnShockAnim>();
    return button;
}

engine::Toggle& SwitchRow(engine::Transform& parent, std::string name, glm::vec2 position,
                          glm::vec2 size, bool rightToLeft) {
    // The row's own faint face takes the clicks over its whole width.
    engine::Image& row =
        Picture(parent, std::move(name), position, size, Rgb(0xFFFFFF, 0.07f), "UI/Row");
    engine::Transform& t = row.gameObject().transform();
    const float side = rightToLeft ? -1.0f : 1.0f;
    const glm::vec2 track{size.y * 1.6f, size.y * 0.8f};
    const float trackX = side * (size.x * 0.5f - track.x * 0.5f - 16.0f);
    const float labelWidth = size.x - track.x - 56.0f;
    Caption(t, "Label", {-side * (size.x * 0.5f - labelWidth * 0.5f - 20.0f), 0.0f},
            {labelWidth, size.y * 0.8f}, 28, Rgb(0xF4F1FF),
            rightToLeft ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
    // The switch drawn off (knob at the near end); the lit switch (knob at the far end) lies over
    // it and is the toggle's check mark, shown while on. Each picture holds its own knob.
    const std::string mirror = rightToLeft ? "Rtl" : "";
    Picture(t, "Track", {trackX, 0.0f}, track, Rgb(0xFFFFFF), "UI/SwitchOff" + mirror)
        .raycastTarget = false;
    engine::Image& on =
        Picture(t, "Checkmark", {trackX, 0.0f}, track, Rgb(0xFFFFFF), "UI/SwitchOn" + mirror);
    on.raycastTarget = false;
    auto& toggle = row.gameObject().AddComponent<engine::Toggle>();
    toggle.graphic = engine::Ref<engine::Graphic>(on);
    // The click sound of the buttons, for a switch that changes.
    toggle.onValueChanged.AddListener([](bool) {
        if (auto* sound = services::SoundManager::instance.get()) sound->Play("btn", 1.0f);
    });
    return toggle;
}

}  // namespace app::ui
