/*
 * Turns a state into fixed text; a value outside the enum falls past the switch and gives "?".
 */
#include "board/GameState.h"

namespace board {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Playing:
            return "Playing";
        case GameState::GameOver:
            return "GameOver";
        case GameState::WaitingForMoveToEnd:
            return "WaitingForMoveToEnd";
    }
    return "?";
}

}  // namespace board
