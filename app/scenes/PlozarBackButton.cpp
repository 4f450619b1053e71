/*
 * Puts the back button on the canvas and gives it a tap handler that suppresses the shot, saves
 * the board while its stage still exists, and then leaves for the menu.
 */
#include "app/scenes/PlozarBackButton.h"

#include "app/scenes/UiKit.h"
#include "cubegame/InputManager.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace app {

engine::Button& AddPlozarBackButton(engine::World& world, engine::Transform& canvas) {
    engine::Button& button =
        ui::IconButton(canvas, "BackBtn", {ui::kCornerButtonInset, -ui::kCornerButtonTop},
                       {ui::Rgb(0x16213A), "Icon/Back"}, {0.0f, 1.0f});
    engine::World* w = &world;
    // The input manager and the stage are looked up at the tap because BuildPlozarScene creates
    // them after this button; a missing one just skips its step.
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
