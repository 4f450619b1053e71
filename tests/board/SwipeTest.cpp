// Swipes and keys to moves. The world runs on frames of 1/64 s here, a binary fraction, so that a
// swipe of exactly 1.5 s lasts exactly 1.5 s of game time and the strict limit is what is tested.
#include <optional>

#include "ClassicFixture.h"

using board::GameState;
using board::MoveDirection;
using board_test::Board;
using board_test::ClassicFixture;

namespace {

// 96 of these frames add up to 1.5 s with no rounding, which 96 frames of a step such as 1/60 s
// could not promise for their own limit.
constexpr float kStep = 1.0f / 64.0f;

// A lone 8 in cell (1, 1) (new numbers are 2 or 4); where it goes tells the move.
const Board kProbe = {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Puts the lone 8 on a board whose moves finish at once, so a test sends input and then asks Taken
// where the 8 went.
class InputTest : public ClassicFixture {
protected:
    // The probe is set last, because Build deals opening numbers that would block or merge with
    // the 8.
    void SetUp() override {
        ClassicFixture::SetUp();
        Build(0.0f, kStep);
        Set(kProbe);
    }
    void Step(int frames) { testing_support::RunFrames(world, frames, kStep); }
    // The move the board took since kProbe was set, or nothing.
    std::optional<MoveDirection> Taken() {
        // Cells are numbered row * 4 + column, so the 8 starts at 5. A full slide ends at 4
        // (left), 7 (right), 1 (up) or 13 (down).
        const Board b = Read();
        if (b[5] == 8) return std::nullopt;
        if (b[4] == 8) return MoveDirection::Left;
        if (b[7] == 8) return MoveDirection::Right;
        if (b[1] == 8) return MoveDirection::Up;
        if (b[13] == 8) return MoveDirection::Down;
        // Two moves in a row can end elsewhere, for example left and then up in cell 0. That fails
        // the test instead of passing as "no move".
        ADD_FAILURE() << "the 8 went astray: " << board_test::Show(b);
        return std::nullopt;
    }
    // A touch from the middle of the screen that ends dx, dy pixels away after that many frames.
    void Swipe(float dx, float dy, int frames) {
        const glm::vec2 from{270.0f, 480.0f};
        input->QueueTouch(3, engine::TouchPhase::Began, from);
        // The beginning gets a frame of its own, so the touch's time counts from here. With the
        // frames - 1 moves below, the end arrives exactly `frames` frames later.
        Step(1);
        for (int i = 1; i < frames; ++i) {
            // The cast makes this a float division; whole numbers would give 0 for each i below
            // frames. The last move stops short of the full distance, which the end event
            // supplies.
            input->QueueTouch(3, engine::TouchPhase::Moved,
                              from + glm::vec2(dx, dy) * (static_cast<float>(i) / frames));
            Step(1);
        }
        input->QueueTouch(3, engine::TouchPhase::Ended, from + glm::vec2(dx, dy));
        Step(1);
    }
};

struct SwipeCase {
    // Also the ending of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    float dx, dy;  // pixels, y up
    int frames;    // of 1/64 s from the touch's beginning to its end
    std::optional<MoveDirection> move;
};
// GoogleTest finds this by its name and signature and prints the case's name in place of its raw
// bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SwipeTest : public InputTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, OnlyAQuickLongEnoughSwipeMovesAlongItsLongerAxis) {
    const SwipeCase& c = GetParam();
    Swipe(c.dx, c.dy, c.frames);
    const auto taken = Taken();
    // Whether there was a move is compared first; the direction is read below only when both sides
    // hold one.
    EXPECT_EQ(taken.has_value(), c.move.has_value())
        << "a swipe moves only when quick and long enough, took "
        << (taken ? board::MoveDirectionName(*taken) : "no move");
    if (taken && c.move) {
        EXPECT_EQ(*taken, *c.move)
            << "the swipe moves along its longer axis, took " << board::MoveDirectionName(*taken);
    }
}

// Both limits are strict: 50 pixels is too short and 96/64 = 1.5 s too slow, while 95/64 s still
// counts. The length is measured along the swipe, not per axis: (36, -36) is about 50.9 pixels
// long and moves. When both axes are equal the vertical one wins, and 201 against 200 is enough
// for the horizontal.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeTest,
    ::testing::Values(SwipeCase{"Short49", 49, 0, 13, std::nullopt},
                      SwipeCase{"Exactly50", 50, 0, 13, std::nullopt},
                      SwipeCase{"Right51", 51, 0, 13, MoveDirection::Right},
                      SwipeCase{"Left51", -51, 0, 13, MoveDirection::Left},
                      SwipeCase{"UpIsScreenUp", 0, 51, 13, MoveDirection::Up},
                      SwipeCase{"Down", 0, -120, 13, MoveDirection::Down},
                      SwipeCase{"DiagonalTieIsVertical", 200, 200, 13, MoveDirection::Up},
                      SwipeCase{"DownTieIsVertical", -200, -200, 13, MoveDirection::Down},
                      SwipeCase{"WiderIsHorizontal", 201, 200, 13, MoveDirection::Right},
                      SwipeCase{"DiagonalPastFifty", 36, -36, 13, MoveDirection::Down},
                      SwipeCase{"JustInTime", 300, 0, 95, MoveDirection::Right},
                      SwipeCase{"ExactlyTooSlow", 300, 0, 96, std::nullopt},
                      SwipeCase{"TooSlow", 300, 0, 130, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, ACancelledTouchLeavesTheNextEndWithoutASwipe) {
    // Finger 1 begins, finger 2 begins later (its start is the shared one) and is cancelled:
    // finger 1's end is no swipe, however far it went.
    input->QueueTouch(1, engine::TouchPhase::Began, {100, 100});
    // A frame between the two beginnings fixes their order, so finger 2's start is the one that
    // stands when the cancel comes.
    Step(1);
    input->QueueTouch(2, engine::TouchPhase::Began, {300, 300});
    Step(1);
    input->QueueTouch(2, engine::TouchPhase::Canceled, {300, 300});
    Step(1);
    // This end is far enough from either start, 300 pixels from finger 1's and about 224 from
    // finger 2's, so only the cancel can explain that nothing moves.
    input->QueueTouch(1, engine::TouchPhase::Ended, {400, 100});
    Step(1);
    EXPECT_FALSE(Taken().has_value()) << "the cancel cleared the shared swipe";
    Swipe(-80, 0, 10);
    EXPECT_EQ(Taken(), MoveDirection::Left) << "a new touch begins a swipe again";
}

TEST_F(InputTest, TheMouseSwipesAsTheFirstFinger) {
    input->QueuePointerDown({200, 400});
    Step(3);
    input->QueuePointerMove({200, 300});
    // The move and the release are queued for the same frame, so the drag must be measured from
    // where the press was. With y up, 400 to 300 is downward.
    input->QueuePointerUp({200, 300});
    Step(2);
    EXPECT_EQ(Taken(), MoveDirection::Down) << "a 100-pixel drag down with the mouse";
}

TEST_F(InputTest, NoSwipeIsReadWhileTheBoardIsNotPlaying) {
    // The state is set directly, which leaves the probe in its cell and needs no lost game.
    gm().State = GameState::GameOver;
    Swipe(150, 0, 10);
    EXPECT_FALSE(Taken().has_value()) << "no swipe is read after the game is over";
    gm().State = GameState::Playing;
    Swipe(150, 0, 10);
    EXPECT_EQ(Taken(), MoveDirection::Right) << "the same swipe while playing";
}

struct KeyCase {
    engine::Key key;
    std::optional<MoveDirection> move;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << engine::KeyName(c.key);
}

class KeyTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, ArrowsAndWasdMoveLikeSwipes) {
    const KeyCase& c = GetParam();
    PressKey(c.key);
    // Compares the optionals themselves, so Q and Space pass only when no move was taken.
    EXPECT_EQ(Taken(), c.move) << "the move this key stands for, pressed "
                               << engine::KeyName(c.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Values(KeyCase{engine::Key::Left, MoveDirection::Left},
                                           KeyCase{engine::Key::A, MoveDirection::Left},
                                           KeyCase{engine::Key::Right, MoveDirection::Right},
                                           KeyCase{engine::Key::D, MoveDirection::Right},
                                           KeyCase{engine::Key::Up, MoveDirection::Up},
                                           KeyCase{engine::Key::W, MoveDirection::Up},
                                           KeyCase{engine::Key::Down, MoveDirection::Down},
                                           KeyCase{engine::Key::S, MoveDirection::Down},
                                           KeyCase{engine::Key::Q, std::nullopt},
                                           KeyCase{engine::Key::Space, std::nullopt}),
                         [](const auto& info) {
                             // The key's name ends the test's name, so two cases must not use the
                             // same key.
                             return std::string(engine::KeyName(info.param.key));
                         });

// Stands for a full-screen layer over the game: takes the pointer right after the input phase.
struct CoveringLayer : engine::FrameSystem {
    // Must be set before covering is switched on, because Run uses it without a check.
    engine::Input* input = nullptr;
    bool covering = false;
    void Run(engine::World&, engine::FramePhase) override {
        if (covering) input->TakePointer();
    }
};

TEST_F(InputTest, NeitherSwipesNorKeysPlayUnderALayerThatCoversTheGame) {
    CoveringLayer layer;
    layer.input = input;
    layer.covering = true;
    // The world takes part in frames with this local object, so it has to be removed before the
    // test's body ends.
    world.AddSystem(engine::FramePhase::Input, layer);
    PressKey(engine::Key::Left);
    Swipe(150, 0, 10);
    EXPECT_FALSE(Taken().has_value()) << "neither the key nor the swipe reached the board";
    layer.covering = false;
    PressKey(engine::Key::Up);
    EXPECT_EQ(Taken(), MoveDirection::Up) << "once uncovered the keys play again";
    world.RemoveSystem(layer);
}

TEST_F(InputTest, KeysMoveNothingWhileTheBoardIsNotPlaying) {
    gm().State = GameState::GameOver;
    PressKey(engine::Key::Left);
    EXPECT_FALSE(Taken().has_value()) << "no key is read after the game is over";
    // With a delay the move takes several frames, which gives the second key a time to arrive in.
    // Without it the first move would be over before that key.
    gm().Delay = 0.2f;
    gm().State = GameState::Playing;
    PressKey(engine::Key::Left);  // starts an animated move
    PressKey(engine::Key::Right);
    // Long enough for the 8's single step at 0.2 s, so the board is read after the move has
    // settled.
    Step(30);
    EXPECT_EQ(Taken(), MoveDirection::Left) << "a key during an animated move is not read";
}

}  // namespace
