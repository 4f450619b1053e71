// A win can come in the middle of an animated move: one line merges to 2048 at its first step
// while another still slides. Continuing from the won panel at once must not let a swipe start a
// second move over the unfinished one: the lines of both would step the same cells, the second
// move would clear the first one's merge marks, and each would place a new number.
#include "ClassicFixture.h"
#include "engine/routine/Routines.h"

using board::GameState;
using board::MoveDirection;
using board_test::Board;
using board_test::ClassicFixture;
using board_test::Count;
using board_test::Show;

namespace {

constexpr const char* kWonPanel = "Canvas/GameWonPanel";

// Row 0 makes 2048 at its first step to the left; row 1's 2 needs three steps to get there.
const Board kWinAndSlide = {1024, 1024, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(ClassicFixture, ContinuingWhileTheWinningMoveStillStepsTakesNoSwipeUntilItEnds) {
    Build(0.1f);
    Set(kWinAndSlide);
    gm().Move(MoveDirection::Left);
    ASSERT_TRUE(Shown(kWonPanel)) << "the first step made 2048: " << Show(Read());
    ASSERT_EQ(Read()[6], 2) << "row 1 has taken one of its three steps: " << Show(Read());

    gm().ContinuePlayingUponWinning();
    EXPECT_FALSE(Shown(kWonPanel)) << "the won panel goes at once";
    EXPECT_EQ(gm().State, GameState::WaitingForMoveToEnd)
        << "the move that won is still stepping, so swipes still wait";
    gm().Move(MoveDirection::Right);
    gm().Move(MoveDirection::Down);

    Seconds(0.5);
    const Board b = Read();
    EXPECT_EQ(b[0], 2048) << "the swipes during the move moved nothing: " << Show(b);
    EXPECT_EQ(b[4], 2) << "row 1 ended where the winning move took it: " << Show(b);
    EXPECT_EQ(Count(b), 3) << "the winning move placed its one new number: " << Show(b);
    EXPECT_EQ(gm().State, GameState::Playing) << "once the lines settled, play goes on";
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0) << "no move is left running";

    gm().Move(MoveDirection::Right);
    Seconds(0.5);
    EXPECT_EQ(Read()[3], 2048) << "a swipe after the move is taken: " << Show(Read());
}

}  // namespace
