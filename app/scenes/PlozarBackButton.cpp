#include "app/scenes/PlozarBackButton.h"

#include "app/scenes/UiBuild.h"
#include "cubegame/InputManager.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/language/Language.h"

namespace app {

engine::Button& AddPlozarBackButton(engine::World& world, engine::Transform& canvas) {
    engine::Image& face = ui::Pill(world, canvas, "BackBtn", {0.0f, 1.0f}, {80.0f, -48.0f},
                                   {136.0f, 52.0f}, ui::Rgb(0x16213A));
    face.raycastTarget = true;
    engine::Text& caption =
        ui::Label(world, face.transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {136.0f, 52.0f},
                  "< " + services::Language::GetNativeLanguage("Game_Menu"), 24, ui::Rgb(0xFFFFFF));
    caption.outline = engine::TextOutline{};
    auto& button = face.gameObject().AddComponent<engine::Button>();
    engine::World* w = &world;
    button.onClick.AddListener([w] {
        // The release of this tap is not a shot.
        if (auto* input = w->FindObjectOfType<cubegame::InputManager>())
            input->isIgnoreMouseUp = true;
        if (auto* stage = w->FindObjectOfType<cubegame::Stage>()) stage->SaveGame();
        if (auto* ui = cubegame::UIManager::instance.get()) ui->BackMain();
    });
    return button;
}

}  // namespace app
