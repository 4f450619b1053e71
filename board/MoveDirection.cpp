/*
 * Gives each direction its name as a string literal, which callers need not free, with "?" for any
 * other value.
 */
#include "board/MoveDirection.h"

namespace board {

const char* MoveDirectionName(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return "Left";
        case MoveDirection::Right:
            return "Right";
        case MoveDirection::Up:
            return "Up";
        case MoveDirection::Down:
            return "Down";
    }
    return "?";
}

}  // namespace board
