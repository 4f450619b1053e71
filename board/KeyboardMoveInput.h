#pragma once
// KeyboardMoveInput: the desktop's way to play the board: the arrow keys and W, A, S, D send the
// same moves as swipes, only while the board is Playing and nothing covers the game, and at most
// one move a frame. Kept apart from the swipe reader so that a phone build leaves it out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace board {

class GameManager;

class KeyboardMoveInput : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<GameManager> _gm;
};

}  // namespace board
