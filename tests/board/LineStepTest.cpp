// One line's move rule on the real cells: each table line is moved toward index 0 (Left along the
// rows, Up along the columns) and, mirrored, toward index 3 (Right, Down). The four lines of one
// board hold four different table lines, so each line is seen to settle on its own.
#include <tuple>
#include <vector>

#include "ClassicFixture.h"

using board::MoveDirection;
using board_test::Board;
using board_test::ClassicFixture;

namespace board {
void PrintTo(MoveDirection d, std::ostream* os) {
    *os << MoveDirectionName(d);
}
}  // namespace board

namespace {

struct LineCase {
    std::array<int, 4> before;  // toward index 0
    std::array<int, 4> after;
    int points;
};

const LineCase kLines[] = {
    {{2, 2, 2, 2}, {4, 2, 2, 0}, 4},  // the emptied cell is marked: the second pair stays apart
    {{4, 4, 2, 2}, {8, 2, 2, 0}, 8},  //
    {{2, 2, 4, 4}, {4, 4, 4, 0}, 4},  //
    {{0, 2, 2, 4}, {4, 4, 0, 0}, 4},  // the merge comes before the 4 behind it has slid
    {{2, 0, 2, 0}, {4, 0, 0, 0}, 4},  //
    {{2, 0, 0, 2}, {4, 0, 0, 0}, 4},  //
};
constexpr int kLineCount = static_cast<int>(std::size(kLines));

// The board index of step position i (0 leads) of line k for a direction.
int Cell(MoveDirection d, int k, int i) {
    switch (d) {
        case MoveDirection::Left:
            return k * 4 + i;
        case MoveDirection::Right:
            return k * 4 + (3 - i);
        case MoveDirection::Up:
            return i * 4 + k;
        case MoveDirection::Down:
            return (3 - i) * 4 + k;
    }
    return 0;
}

class LineStepTest : public ClassicFixture,
                     public ::testing::WithParamInterface<std::tuple<MoveDirection, int>> {};

TEST_P(LineStepTest, EveryLineSettlesAsTheTableSays) {
    const auto [direction, shift] = GetParam();
    Build();
    Board before{}, expected{};
    int points = 0;
    for (int k = 0; k < 4; ++k) {
        const LineCase& c = kLines[(k + shift) % kLineCount];
        points += c.points;
        for (int i = 0; i < 4; ++i) {
            before[static_cast<std::size_t>(Cell(direction, k, i))] = c.before[i];
            expected[static_cast<std::size_t>(Cell(direction, k, i))] = c.after[i];
        }
    }
    Set(before);
    const int scoreBefore = score();
    gm().Move(direction);

    const Board got = Read();
    int differing = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (got[i] == expected[i]) continue;
        ++differing;
        EXPECT_EQ(expected[i], 0) << "only an emptied cell may differ: it took the new number";
        EXPECT_TRUE(got[i] == 2 || got[i] == 4) << "a new number is 2 or 4, not " << got[i];
    }
    EXPECT_EQ(differing, 1) << board::MoveDirectionName(direction) << "\nbefore   "
                            << board_test::Show(before) << "\nexpected "
                            << board_test::Show(expected) << "\ngot      " << board_test::Show(got);
    EXPECT_EQ(score() - scoreBefore, points) << "each merge adds the number it made";
    EXPECT_EQ(gm().State, board::GameState::Playing)
        << "a move that leaves moves open keeps the game playing";
}

INSTANTIATE_TEST_SUITE_P(
    AllDirections, LineStepTest,
    ::testing::Combine(::testing::Values(MoveDirection::Left, MoveDirection::Right,
                                         MoveDirection::Up, MoveDirection::Down),
                       ::testing::Range(0, kLineCount)),
    [](const auto& info) {
        return std::string(board::MoveDirectionName(std::get<0>(info.param))) + "_From" +
               std::to_string(std::get<1>(info.param));
    });

}  // namespace
