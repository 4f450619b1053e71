#pragma once
// The classic board's state: moves are taken while Playing; an animated move holds
// WaitingForMoveToEnd until its lines have settled; a win or a full board holds GameOver.
#include <cstdint>

namespace board {

enum class GameState : std::int32_t { Playing = 0, GameOver = 1, WaitingForMoveToEnd = 2 };

const char* GameStateName(GameState state);

}  // namespace board
