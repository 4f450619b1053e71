/*
 * Turns one Escape press into one step of navigation, chosen from the scene active at that moment.
 * Update filters the key and Back decides: quit from the main scene, else invoke the button
 * WayBack finds in the table, else load the main scene.
 */
#include "app/BackKey.h"

#include "app/scenes/ClassicScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlozarBackButton.h"
#include "app/scenes/PlozarScene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

struct ModeWayBack {
    std::string_view scene;
    std::string_view button;
};

constexpr ModeWayBack kWaysBack[] = {
    {kPlozarScene, kPlozarBackButton},
    {kClassicScene, "Canvas/MenuBtn"},
};

}  // namespace

std::string_view BackKey::WayBack(std::string_view scene) {
    for (const ModeWayBack& way : kWaysBack)
        if (way.scene == scene) return way.button;
    return {};
}

void BackKey::Update() {
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input || input->pointerTaken() || !input->GetKeyDown(engine::Key::Escape)) return;
    Back();
}

void BackKey::Back() {
    engine::World& w = world();
    // A pending load is about to replace this scene, so a quick second press must not invoke its
    // button or request another load.
    if (w.sceneLoadPending()) return;
    if (w.activeScene() == kMainScene) {
        w.RequestQuit();
        return;
    }
    if (const std::string_view path = WayBack(w.activeScene()); !path.empty()) {
        engine::SceneObject* obj = w.FindByPath(path);
        engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        // A missing or hidden button falls through to the plain load below.
        if (button && obj->activeInHierarchy()) {
            button->onClick.Invoke();
            return;
        }
    }
    // A scene with no way back of its own (a developer's scene) goes straight to the menu.
    if (w.HasScene(kMainScene)) w.LoadScene(kMainScene);
}

}  // namespace app
