#pragma once
// The classic board's move rule on sixteen plain numbers, written apart from the game: the
// scenarios check the program's moves against it and the move benchmark times it beside the real
// board (so no test framework here). Cells are row by row, 0 for an empty one.
#include <array>
#include <cstddef>

namespace testing_support {

enum class PlainDirection { Left, Right, Up, Down };

struct PlainMove {
    bool moved = false;
    int points = 0;  // the sum of the merged numbers
};

// Each line steps one slide or one merge at a time from its leading end, and a cell that took
// part in a merge takes no other merge in the same move.
inline PlainMove PlainSlide(std::array<int, 16>& cells, PlainDirection d) {
    PlainMove move;
    for (int k = 0; k < 4; ++k) {
        int* cell[4];
        for (int i = 0; i < 4; ++i) {
            const int index = d == PlainDirection::Left    ? k * 4 + i
                              : d == PlainDirection::Right ? k * 4 + 3 - i
                              : d == PlainDirection::Up    ? i * 4 + k
                                                           : (3 - i) * 4 + k;
            cell[i] = &cells[static_cast<std::size_t>(index)];
        }
        bool merged[4] = {};
        for (bool stepped = true; stepped;) {
            stepped = false;
            for (int i = 0; i < 3 && !stepped; ++i) {
                if (*cell[i] == 0 && *cell[i + 1] != 0) {
                    *cell[i] = *cell[i + 1];
                    *cell[i + 1] = 0;
                    stepped = true;
                } else if (*cell[i] != 0 && *cell[i] == *cell[i + 1] && !merged[i] &&
                           !merged[i + 1]) {
                    *cell[i] *= 2;
                    *cell[i + 1] = 0;
                    merged[i] = merged[i + 1] = true;
                    move.points += *cell[i];
                    stepped = true;
                }
            }
            move.moved |= stepped;
        }
    }
    return move;
}

}  // namespace testing_support
