// A board whose cells do not fill the 4 x 4 grid is a fault of the scene: a cell off the grid or
// on a taken place must not be written past the board or overwrite its neighbour. The controller
// then names the fault once, deals nothing and takes no move; mending the cell and starting again
// gives an ordinary game.
#include <algorithm>
#include <vector>

#include "ClassicFixture.h"

using board::GameState;
using board::MoveDirection;
using board_test::ClassicFixture;
using board_test::Count;

namespace {

struct Fault {
    const char* name;
    int row, column;       // the place the cell at (2, 1) is moved to
    const char* expected;  // the error line's telling part
};

const Fault kFaults[] = {
    {"OnATakenPlace", 0, 0, "15 of its 16 cells and 1 cell off the grid or on a taken place"},
    {"AboveTheTopRow", -1, 1, "15 of its 16 cells and 1 cell off the grid"},
    {"BelowTheLastRow", 4, 1, "15 of its 16 cells and 1 cell off the grid"},
    {"PastTheLastColumn", 2, 4, "15 of its 16 cells and 1 cell off the grid"},
};

void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name << " (" << fault.row << ", " << fault.column << ")";
}

class SceneFaultTest : public ClassicFixture, public ::testing::WithParamInterface<Fault> {
protected:
    // Every cell's number in the scene's order; the fixture's board view has no place for a cell
    // off the grid.
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        world.ForEachObjectOfType<board::Tile>(
            [&](board::Tile& t) { numbers.push_back(t.Number()); });
        return numbers;
    }
    static int Dealt(const std::vector<int>& numbers) {
        return static_cast<int>(
            std::count_if(numbers.begin(), numbers.end(), [](int n) { return n != 0; }));
    }
};

TEST_P(SceneFaultTest, ABoardWithAMisplacedCellNamesItAndTakesNoMove) {
    const Fault& fault = GetParam();
    Build();
    board::Tile& cell = TileAt(2, 1);
    cell.IndexForRow = fault.row;
    cell.IndexForColumn = fault.column;
    const int requests = Interstitials();

    engine::Log::Capture log;
    gm().StartNewGame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "one line names the scene's fault";
    EXPECT_TRUE(log.Contains(fault.expected)) << "the line counts what was found";
    const std::vector<int> dealt = Numbers();
    EXPECT_EQ(Dealt(dealt), 0) << "nothing is dealt on a broken board";
    EXPECT_EQ(Interstitials(), requests) << "no game started, so no break for an advertisement";

    for (MoveDirection d :
         {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down}) {
        gm().Move(d);
        EXPECT_EQ(Numbers(), dealt) << board::MoveDirectionName(d) << " moved a broken board";
    }
    EXPECT_EQ(gm().State, GameState::Playing) << "a broken board is not ended by the refused moves";

    // The scene mended, the next game is an ordinary one.
    cell.IndexForRow = 2;
    cell.IndexForColumn = 1;
    gm().StartNewGame();
    EXPECT_EQ(Count(Read()), 2) << "a mended board deals its two numbers";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "and reports nothing more";
    EXPECT_EQ(Interstitials(), requests + 1) << "the mended game asks for its interstitial";
}

INSTANTIATE_TEST_SUITE_P(Faults, SceneFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
