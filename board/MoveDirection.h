#pragma once
// The four ways a move slides the board. Left and Up go toward index 0 of a line (column 0, row 0
// at the top); Right and Down toward index 3.
#include <cstdint>

namespace board {

enum class MoveDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

const char* MoveDirectionName(MoveDirection direction);

}  // namespace board
