#pragma once
// The cards of the mode menu: each a face with a small picture of its mode, the mode's name, a
// line about it, the best score, and a play button (or, for a mode this build lacks, a notice).
#include "app/scenes/MainScene.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
class World;
}  // namespace engine
namespace cubegame {
class CenterOnChild;
class MainPanel;
}  // namespace cubegame

namespace app {

struct MenuCard {
    const MenuMode* mode = nullptr;
    engine::SceneObject* card = nullptr;
    engine::Button* play = nullptr;
    engine::SceneObject* notice = nullptr;
    engine::SceneObject* playable = nullptr;  // the best score and the play button
};

MenuCard BuildMenuCard(engine::World& world, engine::Transform& content, const MenuMode& mode);
// Gives the card its behaviour once the panel and the carousel exist.
void AttachModeCard(const MenuCard& card, cubegame::MainPanel& panel,
                    cubegame::CenterOnChild& carousel);

}  // namespace app
