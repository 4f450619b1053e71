#pragma once
// The cube game's way back to the menu: a button in the top-left corner of its canvas. The board
// is saved on the way out, as it is when the app loses focus, so that choosing the cube game again
// from the menu restores it; then UIManager.BackMain loads the menu.
namespace engine {
class Button;
class Transform;
class World;
}  // namespace engine

namespace app {

inline constexpr const char* kPlozarBackButton = "Canvas/BackBtn";

engine::Button& AddPlozarBackButton(engine::World& world, engine::Transform& canvas);

}  // namespace app
