// The board controller in its scene: dealing, moves that change nothing, the win, the end of the
// game, continuing, the G key and the animated move.
#include <set>

#include "ClassicFixture.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Animator.h"

using board::GameState;
using board::MoveDirection;
using board_test::Board;
using board_test::ClassicFixture;
using board_test::Count;
using board_test::Show;
using board_test::Sum;

namespace {

constexpr const char* kWonPanel = "Canvas/GameWonPanel";
constexpr const char* kOverPanel = "Canvas/GameOverPanel";

// Full and without two equal neighbours: no move changes anything.
const Board kStuck = {2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2};

// The deal is random, so one game could pass by luck; 25 are checked.
TEST_F(ClassicFixture, NewGameDealsTwoNumbersInTwoCellsAndScoresZero) {
    Build();
    for (int game = 0; game < 25; ++game) {
        // Build has already dealt the first game, so one interstitial comes from Build and 24 from
        // StartNewGame.
        if (game > 0) gm().StartNewGame();
        const Board b = Read();
        EXPECT_EQ(Count(b), 2) << "game " << game << ": " << Show(b);
        for (int v : b)
            EXPECT_TRUE(v == 0 || v == 2 || v == 4) << "a dealt number is 2 or 4: " << Show(b);
        EXPECT_EQ(score(), 0) << "a new game starts at no score";
        EXPECT_EQ(TextAt("Canvas/ScoreBox/Value"), "0") << "the score box shows the fresh score";
        EXPECT_EQ(gm().State, GameState::Playing) << "a new game takes moves at once";
        EXPECT_FALSE(Shown(kWonPanel)) << "no won panel in a new game";
        EXPECT_FALSE(Shown(kOverPanel)) << "no game-over panel in a new game";
    }
    EXPECT_EQ(Interstitials(), 25) << "one interstitial per new game";
}

TEST_F(ClassicFixture, AMoveThatChangesNothingAddsNothingEvenOnAFullBoard) {
    Build();
    // The top row is full and at rest for Left and Up, with empty cells below. Down would slide
    // it, which is why the loop tries just those two directions.
    const Board settledLeft = {2, 4, 8, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const Board& b : {kStuck, settledLeft}) {
        Set(b);
        // Counted after the board is set, so the difference belongs to the moves alone.
        const int requests = Interstitials();
        for (MoveDirection d : {MoveDirection::Left, MoveDirection::Up}) {
            gm().Move(d);
            EXPECT_EQ(Read(), b) << "a dead swipe changes nothing: " << board::MoveDirectionName(d)
                                 << " on " << Show(b);
        }
        // kStuck has no move left, yet the game goes on: a swipe that changes nothing does not
        // lead to a game over.
        EXPECT_EQ(gm().State, GameState::Playing) << "a full board is not over by a dead swipe";
        EXPECT_FALSE(Shown(kOverPanel)) << "a dead swipe never ends the game";
        EXPECT_EQ(score(), 0) << "a dead swipe scores nothing";
        EXPECT_EQ(Interstitials(), requests) << "a dead swipe asks for no interstitial";
    }
}

// Follows one game through its first win, the refused move, continuing and a second 2048, then
// starts another game to show that the win is armed again. The interstitial count is compared with
// one starting value, so each stage builds on the one before.
TEST_F(ClassicFixture, MakingTwoThousandFortyEightWinsOncePerGameAndPlacesANumber) {
    Build();
    Set({1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const int requests = Interstitials();
    gm().Move(MoveDirection::Left);
    Board b = Read();
    EXPECT_EQ(b[0], 2048) << "the two 1024s merged into the corner";
    // The merge leaves one number, so the second can only be the newly placed one.
    EXPECT_EQ(Count(b), 2) << "the winning move still places its new number: " << Show(b);
    EXPECT_EQ(score(), 2048) << "the merge scores its new number";
    EXPECT_TRUE(Shown(kWonPanel)) << "making 2048 shows the won panel";
    EXPECT_FALSE(Shown(kOverPanel)) << "a win is not a game over";
    // A win uses the same state as a lost game to block moves; only the panel tells the two apart.
    EXPECT_EQ(gm().State, GameState::GameOver) << "moves wait for the player's choice";
    EXPECT_EQ(Interstitials(), requests + 1) << "the win asks for one interstitial";

    // The 2048 in the left corner has room to slide right, so an unchanged board proves that the
    // move was refused and not merely dead.
    gm().Move(MoveDirection::Right);
    EXPECT_EQ(Read(), b) << "no move while the won panel shows";

    gm().ContinuePlayingUponWinning();
    EXPECT_FALSE(Shown(kWonPanel)) << "continuing hides the won panel";
    EXPECT_EQ(gm().State, GameState::Playing) << "continuing takes moves again";
    EXPECT_EQ(Interstitials(), requests + 2) << "continuing asks for one too";
    // The same swipe as the refused one, on the same board, so the state is the only thing that
    // differs.
    gm().Move(MoveDirection::Right);
    EXPECT_NE(Read(), b) << "moves are taken again";

    // A second 2048 in the same game only scores.
    Set({0, 0, 0, 0, 1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Set replaces the cells but the score runs on, so the second merge is measured as a
    // difference.
    const int before = score();
    gm().Move(MoveDirection::Left);
    EXPECT_EQ(Read()[4], 2048) << "the second pair merged to 2048";
    EXPECT_EQ(score(), before + 2048) << "a second 2048 still scores";
    EXPECT_FALSE(Shown(kWonPanel)) << "only the first 2048 of a game wins";
    EXPECT_EQ(gm().State, GameState::Playing) << "a second 2048 does not stop the moves";
    EXPECT_EQ(Interstitials(), requests + 2) << "a second 2048 asks for no interstitial";

    // Without this restart the next 2048 would only score, as the one above did.
    gm().StartNewGame();
    Set({1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    gm().Move(MoveDirection::Left);
    EXPECT_TRUE(Shown(kWonPanel)) << "a new game can be won again";
}

// One board that a single move fills. Only one cell is empty after the move, so the random
// placement has one possible cell, and neither a 2 nor a 4 there can make a pair. The outcome is
// therefore fixed.
struct EndCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    MoveDirection move;  // empties (3, 3) only, whose neighbours are then neither 2 nor 4
    Board before;
    // Whether the filled board has no equal neighbours and must end the game.
    bool over;
};
// GoogleTest finds this through the type's namespace and prints the name; without it, a failure
// would show the struct's raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndOfGameTest : public ClassicFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfGameTest, AFullBoardIsOverOnlyWithoutEqualNeighbours) {
    const EndCase& c = GetParam();
    Build();
    Set(c.before);
    const int requests = Interstitials();
    gm().Move(c.move);
    const Board after = Read();
    // Stops here if the board is not full, since the checks below mean nothing on a board with an
    // empty cell.
    ASSERT_EQ(Count(after), 16) << "the move filled the board: " << Show(after);
    EXPECT_EQ(gm().State, c.over ? GameState::GameOver : GameState::Playing)
        << "a full board ends only without a pair: " << Show(after);
    EXPECT_EQ(Shown(kOverPanel), c.over)
        << "the game-over panel shows exactly when no move is left";
    EXPECT_EQ(Interstitials(), requests + (c.over ? 1 : 0))
        << "only a game over asks for an interstitial";
    // What follows concerns a finished game only.
    if (!c.over) return;
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/Card/FinalScore"), std::to_string(score()))
        << "the game-over panel shows the final score";
    for (MoveDirection d : {MoveDirection::Up, MoveDirection::Down, MoveDirection::Right})
        gm().Move(d);
    EXPECT_EQ(Read(), after) << "no moves after the game is over";
    gm().StartNewGame();
    EXPECT_EQ(Count(Read()), 2) << "a new game after the end deals two numbers";
    EXPECT_EQ(gm().State, GameState::Playing) << "a new game after the end takes moves";
    EXPECT_FALSE(Shown(kOverPanel)) << "a new game hides the game-over panel";
}

// Left turns the last row 0 32 64 128 into 32 64 128 and a new number. In NoPairLeft nothing then
// matches; in VerticalPair column 0 reads 8 16 16 32, so a move remains. In HorizontalPair, Up
// turns column 3 from 0 32 16 64 into 32 16 64 and a new number, which puts a 16 beside the 16 in
// row 1.
INSTANTIATE_TEST_SUITE_P(
    Boards, EndOfGameTest,
    ::testing::Values(EndCase{"NoPairLeft",
                              MoveDirection::Left,
                              {8, 16, 8, 16, 16, 8, 16, 8, 8, 16, 8, 16, 0, 32, 64, 128},
                              true},
                      EndCase{"VerticalPair",
                              MoveDirection::Left,
                              {8, 16, 8, 16, 16, 8, 16, 8, 16, 32, 8, 16, 0, 32, 64, 128},
                              false},
                      // After Up, row 1 ends in 16 16.
                      EndCase{"HorizontalPair",
                              MoveDirection::Up,
                              {8, 16, 8, 0, 16, 8, 16, 32, 8, 16, 8, 16, 16, 8, 16, 64},
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

// G places a number without a move, so it skips the state check that blocks swipes and the end
// test that follows a real move. The cases are a playing board, a won game, the last empty cell
// and a full board.
TEST_F(ClassicFixture, GAddsANumberInAnyStateButNeverEndsTheGame) {
    Build();
    Set({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    PressKey(engine::Key::G);
    EXPECT_EQ(Count(Read()), 2) << "G adds one number to the board";

    // While the won panel shows.
    Set({1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    gm().Move(MoveDirection::Left);
    ASSERT_TRUE(Shown(kWonPanel)) << "the winning move shows the won panel";
    // Taken after the winning move, which has already placed its own number, so the next increase
    // is due to G alone.
    const int shown = Count(Read());
    PressKey(engine::Key::G);
    EXPECT_EQ(Count(Read()), shown + 1) << "G adds a number while the won panel shows";
    EXPECT_TRUE(Shown(kWonPanel)) << "G leaves the won panel up";

    // Filling the last cell of a board with no move left is not a game over: G runs no test.
    gm().StartNewGame();
    Board almost = kStuck;
    // Index 15 is the cell at (3, 3). When G deals a 2 there, the board is kStuck again.
    almost[15] = 0;
    Set(almost);
    PressKey(engine::Key::G);
    EXPECT_EQ(Count(Read()), 16) << "G filled the last cell";
    EXPECT_EQ(gm().State, GameState::Playing) << "G never ends the game";
    EXPECT_FALSE(Shown(kOverPanel)) << "G never shows the game-over panel";

    // On a full board it does nothing.
    Set(kStuck);
    // Starts just before the key press, so only errors logged from here on are counted.
    engine::Log::Capture log;
    PressKey(engine::Key::G);
    EXPECT_EQ(Read(), kStuck) << "G on a full board changes nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "G on a full board is no error";
}

// A move that takes several steps: row 0 needs three, row 1 two, the others none.
const Board kSlow = {0, 0, 0, 8, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(ClassicFixture, AnAnimatedMoveIgnoresSwipesAndPlacesItsNumberAfterTheLongestLine) {
    Build(0.1f);
    Set(kSlow);
    gm().Move(MoveDirection::Left);
    EXPECT_EQ(gm().State, GameState::WaitingForMoveToEnd) << "an animated move waits for its lines";
    EXPECT_EQ(Read()[2], 8) << "the first step happens at once";
    EXPECT_EQ(Read()[4], 0) << "row 1 is still on its way";

    Seconds(0.15);
    // Sent at 0.15 seconds, between the second and third steps, while the 8 still has one cell to
    // go. An accepted swipe would pull both numbers away from the left edge.
    gm().Move(MoveDirection::Right);
    gm().Move(MoveDirection::Down);
    Seconds(0.1);
    EXPECT_EQ(Read()[0], 8) << "the third step came after two waits";
    EXPECT_EQ(Read()[4], 16) << "row 1 reached its end after two steps";
    // The 16 has arrived, but the number is placed once for the whole move and not once per line.
    EXPECT_EQ(Count(Read()), 2) << "no new number while a line still steps: " << Show(Read());
    EXPECT_EQ(gm().State, GameState::WaitingForMoveToEnd)
        << "the move still waits while a line steps";

    Seconds(0.15);
    const Board b = Read();
    EXPECT_EQ(Count(b), 3) << "the new number once the longest line is done: " << Show(b);
    EXPECT_EQ(b[0], 8) << "row 0 stayed where the move ended";
    EXPECT_EQ(b[4], 16) << "the ignored swipes moved nothing";
    EXPECT_EQ(gm().State, GameState::Playing) << "the move ended: moves are taken again";
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0)
        << "no routine is left running after the move";
}

// A restart in mid-move must stop the stepping lines and also forget their bookkeeping. The first
// half checks that no late write lands in the new game, the second that the next moves are not
// misled by leftovers.
TEST_F(ClassicFixture, ANewGameDuringAnAnimatedMoveLeavesNoStrayWrite) {
    Build(0.1f);
    Set(kSlow);
    gm().Move(MoveDirection::Left);
    // The first step is done and the later ones are still pending when the new game starts.
    Frames(1);
    gm().StartNewGame();
    const Board dealt = Read();
    ASSERT_EQ(Count(dealt), 2) << "a new game deals two numbers";
    // Far longer than the old move's remaining steps, so a surviving routine would have shown
    // itself by now.
    Seconds(1.0);
    EXPECT_EQ(Read(), dealt) << "the old move neither slid nor placed a number in the new game";
    EXPECT_EQ(gm().State, GameState::Playing) << "the new game takes moves";
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0)
        << "the stopped move left no routine running";

    // Nothing of the stopped move is waited for or counted: a move with nothing to slide ends at
    // once and places nothing, a real one plays out.
    Set({0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The 2 is already at the right edge. A line still counted as running would keep the state
    // waiting, and a leftover mark that something moved would place a number.
    gm().Move(MoveDirection::Right);
    EXPECT_EQ(gm().State, GameState::Playing) << "a move with nothing to slide ends at once";
    EXPECT_EQ(Count(Read()), 1) << "a move with nothing to slide places nothing: " << Show(Read());
    gm().Move(MoveDirection::Left);
    // The 2 crosses three cells, with its last step after 0.2 seconds, so half a second covers the
    // whole move.
    Seconds(0.5);
    EXPECT_EQ(Read()[0], 2) << "the real move played out to the edge";
    EXPECT_EQ(Count(Read()), 2) << "the real move placed its one number: " << Show(Read());
    EXPECT_EQ(gm().State, GameState::Playing) << "the real move ended";
}

// G fires while the 8 is still sliding, so its number can land in the 8's own row. Several seeds
// vary the chosen cell and the value.
TEST_F(ClassicFixture, GDuringAnAnimatedMoveNeverCoversANumber) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // Seeded before the deal, so each round is repeatable from its first random choice.
        engine::Random::Seed(seed);
        if (seed == 1) {
            Build(0.1f);
        } else {
            // The scene is built once; later seeds only restart the game in it.
            gm().StartNewGame();
        }
        // Mostly full: the list of empty cells from the deal names cells that now hold numbers.
        const Board before = {0, 0, 0, 8, 2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4};
        Set(before);
        // Only the top row can move; the other three are full and hold no equal neighbours in a
        // row.
        gm().Move(MoveDirection::Left);
        PressKey(engine::Key::G);
        Seconds(0.5);
        const Board after = Read();
        // From 13 numbers to 15: one from G and one from the move. A 2 or 4 cannot merge with the
        // 8, so a lower count means that a number was covered.
        EXPECT_EQ(Count(after), Count(before) + 2) << "seed " << seed << ": " << Show(after);
        // The board starts at a sum of 44, so two new numbers bring it to between 48 and 52.
        // Covering the 8 would leave it below that.
        const int added = Sum(after) - Sum(before);
        EXPECT_TRUE(added >= 4 && added <= 8)
            << "two new numbers of 2 or 4, nothing lost: " << Show(after);
    }
}

TEST_F(ClassicFixture, MergesPopAndNewNumbersGrowIn) {
    Build();
    Set({4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    gm().Move(MoveDirection::Left);
    const Board b = Read();
    // Read before any frame runs, so the trigger is the one the move itself set.
    auto* merged = TileAt(0, 0).gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(merged->playingTrigger(), "Merge") << "the merged cell plays its merge animation";
    int appearing = 0;
    // Starts past cell 0, which holds the merged 8; any other number on the board is the new one.
    for (int i = 1; i < 16; ++i) {
        if (b[static_cast<std::size_t>(i)] == 0) continue;
        auto* a = TileAt(i / 4, i % 4).gameObject().GetComponent<engine::Animator>();
        appearing += a->playingTrigger() == "Appear";
    }
    EXPECT_EQ(appearing, 1) << "the new number's cell grows in";
    // The animation scales this child and not the cell object, so the child is where the size has
    // to be read.
    engine::SceneObject& face = *TileAt(0, 0).gameObject().Find("NumberedCell");
    // A few frames in, to catch the pop while the face is still enlarged.
    Frames(4);
    EXPECT_GT(face.transform().localScale().x, 1.05f) << "the merged face is bigger for a moment";
    Seconds(0.5);
    // Equal to within float rounding: a face left slightly too big would fail here.
    EXPECT_FLOAT_EQ(face.transform().localScale().x, 1.0f) << "and back to its cell's size";
}

TEST_F(ClassicFixture, BackMainLeavesForTheMenuScene) {
    bool built = false;
    // The scene has to be registered before BackMain asks for it. The builder only sets a flag,
    // which is enough to show that it ran.
    world.RegisterScene("Main", [&](engine::World&) { built = true; });
    Build(0.1f);
    Set(kSlow);
    // Leaves lines in mid-step, so that leaving has something to stop.
    gm().Move(MoveDirection::Left);
    gm().BackMain();
    // Checked before any frame runs: the stop belongs to BackMain itself and does not wait for the
    // scene change.
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0) << "the move stops at once";
    Frames(1);
    EXPECT_TRUE(built) << "leaving builds the menu scene";
    EXPECT_EQ(world.activeScene(), "Main") << "the menu scene is the active one";
    // The static Instance must not outlast the scene, or later code would reach a board that is
    // gone.
    EXPECT_FALSE(board::GameManager::Instance) << "the board went with its scene";
}

// No scene named Main is registered here, so the load fails and the board has to stay usable.
TEST_F(ClassicFixture, BackMainWithoutAMenuSceneLogsAndStays) {
    Build();
    engine::Log::Capture log;
    gm().BackMain();
    // Gives the engine frames in which a scene change would take effect, so staying is not just a
    // matter of checking too early.
    Frames(2);
    EXPECT_TRUE(log.Contains("Scene 'Main' couldn't be loaded")) << "the engine says why";
    EXPECT_EQ(world.activeScene(), app::kClassicScene)
        << "the board's scene stays when the menu cannot load";
    gm().Move(MoveDirection::Left);
    gm().Move(MoveDirection::Up);
    // Two numbers are dealt, and either swipe may be dead or merge a pair. A merge takes one
    // number away and its move adds one, so the count cannot drop below two.
    EXPECT_GE(Count(Read()), 2) << "the board plays on";
}

}  // namespace
