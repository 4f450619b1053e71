#include "board/KeyboardMoveInput.h"

#include "board/GameManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace board {

namespace {

struct KeyMove {
    engine::Key key;
    MoveDirection direction;
};

constexpr KeyMove kKeyMoves[] = {
    {engine::Key::Left, MoveDirection::Left},   {engine::Key::A, MoveDirection::Left},
    {engine::Key::Right, MoveDirection::Right}, {engine::Key::D, MoveDirection::Right},
    {engine::Key::Up, MoveDirection::Up},       {engine::Key::W, MoveDirection::Up},
    {engine::Key::Down, MoveDirection::Down},   {engine::Key::S, MoveDirection::Down},
};

}  // namespace

void KeyboardMoveInput::Awake() {
    _gm = GameManager::Instance;
}

void KeyboardMoveInput::Update() {
    GameManager* gm = _gm.get();
    const engine::Input* input = world().FindService<engine::Input>();
    // A layer over the whole game (a full-screen advertisement) has taken the pointer: the game is
    // covered, as a phone's would be by the advertisement's own screen, so the keys wait too.
    if (!gm || !input || gm->State != GameState::Playing || input->pointerTaken()) return;
    for (const KeyMove& km : kKeyMoves) {
        if (!input->GetKeyDown(km.key)) continue;
        gm->Move(km.direction);
        return;
    }
}

}  // namespace board
