#include "app/scenes/UiKit.h"

#include "cubegame/panels/ToggleIcon.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/language/DeviceLanguage.h"
#include "services/sound/BtnClickSound.h"
#include "services/sound/BtnShockAnim.h"
#include "services/sound/SoundManager.h"

namespace app::ui {

bool RightToLeft() {
    return services::DeviceLanguageReader().Current() == services::DeviceLanguage::Arabic;
}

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

engine::Button& IconButton(engine::Transform& parent, std::string name, glm::vec2 position,
                           const IconButtonLook& look, glm::vec2 anchor) {
    engine::Image& hit = Picture(parent, std::move(name), position, glm::vec2(look.hit),
                                 glm::vec4(0.0f), {}, anchor);
    engine::SceneObject& obj = hit.gameObject();
    auto& button = obj.AddComponent<engine::Button>();
    Picture(obj.transform(), "Face", {0.0f, 0.0f}, glm::vec2(look.diameter), look.color, "Circle")
        .raycastTarget = false;
    // The icon takes a little over half the disc: big enough to read at a glance, with a ring of
    // the face around it so that it reads as a button and not as a loose picture.
    Picture(obj.transform(), "Icon", {0.0f, 0.0f}, glm::vec2(look.diameter * 0.58f), look.iconColor,
            look.icon)
        .raycastTarget = false;
    obj.AddComponent<services::BtnClickSound>();
    return button;
}

engine::Image& IconBesideCaption(engine::Button& button, std::string icon, bool rightToLeft) {
    engine::SceneObject& obj = button.gameObject();
    const auto* rect = obj.GetComponent<engine::RectTransform>();
    const glm::vec2 size = rect ? rect->sizeDelta : glm::vec2(0.0f);
    engine::SceneObject* caption = obj.Find("Text");
    engine::RectTransform* textRect =
        caption ? caption->GetComponent<engine::RectTransform>() : nullptr;
    // The icon stands on the caption's line: above the lip of a button that has one.
    const float y = textRect && textRect->anchorMin == textRect->anchorMax
                        ? textRect->anchoredPosition().y
                        : 0.0f;
    const float side = rightToLeft ? 1.0f : -1.0f;  // where the icon goes
    const float inset = size.y * 0.3f;              // clear of the rounded end
    const float iconSize = size.y * 0.46f;
    const float gap = size.y * 0.1f;
    const float iconX = side * (size.x * 0.5f - inset - iconSize * 0.5f);
    engine::Image& image = Picture(obj.transform(), "Icon", {iconX, y}, glm::vec2(iconSize),
                                   glm::vec4(1.0f), std::move(icon));
    image.raycastTarget = false;
    if (textRect) {
        // The caption keeps the rest of the button, from beside the icon to the far inset.
        const float width = size.x - 2.0f * inset - iconSize - gap;
        const float captionX = -side * (size.x * 0.5f - inset - width * 0.5f);
        const float height = textRect->size().y > 0.0f ? textRect->size().y : size.y * 0.8f;
        textRect->Place(kCentre, {captionX, y}, {width, height});
    }
    return image;
}

engine::Toggle& SwitchRow(engine::Transform& parent, std::string name, glm::vec2 position,
                          glm::vec2 size, bool rightToLeft, const SwitchIcons& icons) {
    // The row's own faint face takes the clicks over its whole width.
    engine::Image& row =
        Picture(parent, std::move(name), position, size, Rgb(0xFFFFFF, 0.07f), "UI/Row");
    engine::Transform& t = row.gameObject().transform();
    const float side = rightToLeft ? -1.0f : 1.0f;
    const glm::vec2 track{size.y * 1.6f, size.y * 0.8f};
    const float trackX = side * (size.x * 0.5f - track.x * 0.5f - 16.0f);
    // At the start: the icon, then the label up to the switch.
    constexpr float kMargin = 18.0f;
    const float iconSize = size.y * 0.58f;
    const float labelStart = kMargin + iconSize + 14.0f;
    const float labelWidth = size.x - labelStart - track.x - 36.0f;
    const glm::vec4 ink = Rgb(0xF4F1FF);
    engine::Image& icon =
        Picture(t, "Icon", {-side * (size.x * 0.5f - kMargin - iconSize * 0.5f), 0.0f},
                glm::vec2(iconSize), ink, icons.on);
    icon.raycastTarget = false;
    Caption(t, "Label", {-side * (size.x * 0.5f - labelStart - labelWidth * 0.5f), 0.0f},
            {labelWidth, size.y * 0.8f}, 28, ink,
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
    row.gameObject().AddComponent<cubegame::ToggleIcon>(
        cubegame::ToggleIcon::SceneData{engine::Ref<engine::Toggle>(toggle),
                                        engine::Ref<engine::Image>(icon), icons.on, icons.off});
    return toggle;
}

}  // namespace app::ui
