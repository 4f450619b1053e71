/*
 * Feeds raw pointer, touch, key and wheel events into an Input and checks what its getters report
 * frame by frame. Events are only queued at first; BeginFrame applies them and sets what is read
 * until the next call, so a value that matters has to be read before the following frame. All
 * tests but one use an Input without a world, usually advanced through Step. Together they pin
 * down the queue's rule: events keep their order, and one that would hide a press or a release
 * waits for a later frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;

namespace {

// What one frame shows of the primary pointer and the touches.
struct FrameView {
    // down and up are true just in the frame of the change, while held stays true from the press
    // until the release.
    bool down, held, up;
    std::vector<TouchPhase> phases;
};

// Starts the frame first and reads afterwards, so the view shows the events queued before the
// call. Position, delta and scroll are not in it and have to be read from the input before the
// next Step.
FrameView Step(Input& input) {
    input.BeginFrame();
    FrameView v{
        input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0), {}};
    for (const auto& t : input.touches())
        v.phases.push_back(t.phase);
    return v;
}

// Puts a space after each name, the last one included, so two new touches give "began began " and
// no touches give an empty string.
std::string Phases(const std::vector<TouchPhase>& phases) {
    std::string out;
    for (auto p : phases)
        out += std::string(engine::TouchPhaseName(p)) + " ";
    return out;
}

TEST(InputTouch, MousePressMoveReleaseReadsAsOneTouchThroughEveryPhase) {
    Input input;
    input.QueuePointerDown({100, 200});
    FrameView f1 = Step(input);
    // Nothing was queued since the press, so this frame shows a held touch at rest.
    FrameView f2 = Step(input);
    input.QueuePointerMove({130, 180});
    FrameView f3 = Step(input);
    // Read before the release is applied, as it describes this frame alone: from (100, 200) to
    // (130, 180) is (30, -20).
    const glm::vec2 delta = input.GetTouch(0).deltaPosition;
    input.QueuePointerUp({150, 170});
    FrameView f4 = Step(input);
    // The release was queued at (150, 170), away from the last move at (130, 180), so the position
    // has to come from the release event itself.
    const glm::vec2 endPos = input.GetTouch(0).position;
    FrameView f5 = Step(input);

    EXPECT_TRUE(f1.down && f1.held) << "the press frame";
    EXPECT_EQ(Phases(f1.phases), "began ") << "the press begins finger 0";
    EXPECT_EQ(Phases(f2.phases), "stationary ") << "a held, unmoved mouse stands still";
    EXPECT_EQ(Phases(f3.phases), "moved ") << "a move while held";
    EXPECT_EQ(delta, glm::vec2(30, -20)) << "delta since the previous frame";
    EXPECT_TRUE(f4.up && !f4.held) << "the release frame";
    EXPECT_EQ(Phases(f4.phases), "ended ") << "the release ends finger 0";
    EXPECT_EQ(endPos, glm::vec2(150, 170)) << "the touch ends where the release happened";
    EXPECT_TRUE(f5.phases.empty()) << "an ended touch is gone the frame after";
    EXPECT_FALSE(f5.up) << "up lasts one frame";
}

TEST(InputTouch, HoverMovesMakeNoTouch) {
    Input input;
    input.QueuePointerMove({10, 10});
    Step(input);
    EXPECT_EQ(input.touchCount(), 0) << "a mouse without its button down is not a finger";
    EXPECT_EQ(input.mousePosition(), glm::vec2(10, 10)) << "the pointer follows a hovering mouse";
}

TEST(InputTouch, MouseAsTouchCanBeSwitchedOff) {
    Input input;
    // Set before the press is queued, so no touch has begun when the button goes down.
    input.mouseAsTouch = false;
    input.QueuePointerDown({1, 1});
    FrameView f = Step(input);
    EXPECT_TRUE(f.down) << "the button still works";
    EXPECT_TRUE(f.phases.empty()) << "but makes no touch";
}

// Applied together, the two events would leave the button up at the end of the frame, and code
// that polls for a held button would miss the click. The release therefore stays queued until the
// press has had its frame.
TEST(InputOrder, PressAndReleaseQueuedTogetherSpanTwoFrames) {
    Input input;
    input.QueuePointerDown({5, 5});
    input.QueuePointerUp({5, 5});
    input.QueueScroll(2.0f);  // queued after the release, so it waits with it
    FrameView f1 = Step(input);
    // Read between the two steps because the scroll belongs to one frame; the second step replaces
    // it.
    const float scroll1 = input.mouseScrollDelta();
    FrameView f2 = Step(input);
    const float scroll2 = input.mouseScrollDelta();

    EXPECT_TRUE(f1.down && f1.held && !f1.up) << "the press has a frame of its own";
    EXPECT_EQ(Phases(f1.phases), "began ") << "the press begins the touch";
    EXPECT_TRUE(f2.up && !f2.held && !f2.down) << "the release comes the next frame";
    EXPECT_EQ(Phases(f2.phases), "ended ") << "the release ends it the next frame";
    EXPECT_EQ(scroll1, 0.0f) << "later events keep their place behind the waiting release";
    EXPECT_EQ(scroll2, 2.0f) << "the scroll arrives with the release";
}

// A release and the press after it don't share a frame either, so three clicks of two events each
// take 3 x 2 = 6 frames.
TEST(InputOrder, RapidClicksEachGetTheirFrames) {
    Input input;
    for (int i = 0; i < 3; ++i) {
        input.QueuePointerDown({1, 1});
        input.QueuePointerUp({1, 1});
    }
    int downs = 0, ups = 0, frames = 0;
    // The limit of 20 ends the loop if the queue never empties, so the test fails on its counts
    // instead of hanging.
    while (input.HasQueuedEvents() && frames < 20) {
        FrameView f = Step(input);
        downs += f.down;
        ups += f.up;
        ++frames;
    }
    EXPECT_EQ(downs, 3) << "no press is lost";
    EXPECT_EQ(ups, 3) << "no release is lost";
    EXPECT_EQ(frames, 6) << "one transition per frame";
}

// If the move were applied in the press's frame, the touch would begin at (40, 0), and a drag
// measured from its start would lose those 40 units.
TEST(InputOrder, MovesAfterAPressWaitSoTheTouchBeginsWhereThePressWas) {
    Input input;
    input.QueuePointerDown({0, 0});
    input.QueuePointerMove({40, 0});
    Step(input);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(0, 0)) << "began at the press position";
    Step(input);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved) << "the queued move is the next frame's";
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 0))
        << "and the touch moved where the mouse went";
}

// Keys follow the same rule as the pointer button: the release waits a frame, so a quick tap can
// still be polled as held.
TEST(InputKeys, KeyTappedWithinOneFrameIsHeldForOne) {
    Input input;
    input.QueueKey(Key::W, true);
    input.QueueKey(Key::W, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::W) && input.GetKey(Key::W)) << "down and held first";
    EXPECT_TRUE(input.anyKeyDown()) << "a key pressed this frame counts as any key down";
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::W) && !input.GetKey(Key::W)) << "then up";
}

TEST(InputTouch, RealFingersFirstDrivesThePrimaryButtonOthersDoNot) {
    Input input;
    // Turned off so that the touches counted below come from QueueTouch alone.
    input.mouseAsTouch = false;
    input.QueueTouch(7, TouchPhase::Began, {10, 10});
    input.QueueTouch(8, TouchPhase::Began, {300, 300});
    FrameView f1 = Step(input);
    // Finger 8's event is queued ahead of finger 7's, yet 7 is listed first in the result, so the
    // list follows the order in which touches began and not the order of events.
    input.QueueTouch(8, TouchPhase::Moved, {310, 300});
    input.QueueTouch(7, TouchPhase::Canceled, {12, 10});
    FrameView f2 = Step(input);
    // The cancel at (12, 10) still moves the pointer, while finger 8's move to (310, 300) in the
    // same frame must not.
    const glm::vec2 pointer = input.mousePosition();
    input.QueueTouch(8, TouchPhase::Ended, {320, 300});
    FrameView f3 = Step(input);

    EXPECT_TRUE(f1.down) << "the first finger presses the primary button";
    EXPECT_EQ(Phases(f1.phases), "began began ") << "each real finger is a touch of its own";
    EXPECT_EQ(Phases(f2.phases), "cancelled moved ") << "touches keep the order they began in";
    EXPECT_TRUE(f2.up) << "losing the first finger releases the button";
    EXPECT_EQ(pointer, glm::vec2(12, 10)) << "the second finger does not steer the pointer";
    // Finger 8 is not promoted once finger 7 is gone: its lift causes no second release of the
    // button.
    EXPECT_FALSE(f3.down || f3.up) << "the second finger never touches the button";
    EXPECT_EQ(Phases(f3.phases), "ended ") << "the second finger's lift ends its touch";
}

// Equal addresses show that there is one service, but not that its system was registered once. The
// queued press and release show that: each run of the Input phase applies one of them, so a
// doubled run would already report the release.
TEST(InputInstall, InstallingTwiceKeepsOneServiceAndOneSystem) {
    engine::World world;
    Input& a = Input::Install(world);
    Input& b = Input::Install(world);
    EXPECT_EQ(&a, &b) << "second install returns the first service";
    a.QueuePointerDown({1, 1});
    a.QueuePointerUp({1, 1});
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(a.GetMouseButtonDown(0) && !a.GetMouseButtonUp(0))
        << "one Input phase run per frame: a second registration would apply the release too";
}

// Scrolls within a frame add up, 2.0 - 0.5 = 1.5 notches, and the axis reads a tenth of that,
// 0.15. The comparison allows for rounding, since 0.15 has no exact float value.
TEST(InputWheel, NotchesReadAsATenthOfTheAxisForOneFrame) {
    Input input;
    input.QueueScroll(2.0f);
    input.QueueScroll(-0.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1.5f) << "every notch of the frame adds up";
    EXPECT_FLOAT_EQ(input.scrollWheelAxis(), 0.15f) << "a notch reads 0.1 on the axis";
    input.BeginFrame();
    EXPECT_EQ(input.scrollWheelAxis(), 0.0f) << "a wheel at rest reads nothing the next frame";
}

}  // namespace

// A taken pointer reads as nothing for the rest of its frame (buttons and touches alike), the
// frames after it read again what the pointer really does, and its position stays true.
TEST(InputTake, ATakenPointerReadsAsNothingForItsFrameOnly) {
    Input input;
    input.QueuePointerDown({5, 5});
    FrameView pressed = Step(input);
    ASSERT_TRUE(pressed.down) << "the press is seen before anything takes it";
    input.TakePointer();
    EXPECT_TRUE(input.pointerTaken()) << "the pointer reads as taken for the rest of the frame";
    EXPECT_FALSE(input.GetMouseButtonDown(0) || input.GetMouseButton(0) ||
                 input.GetMouseButtonUp(0))
        << "taken: neither down, held nor up";
    EXPECT_EQ(input.touchCount(), 0) << "taken: no touches either";

    // The press went by in the taken frame and must not be replayed: the button reads as held but
    // not down, and the touch goes on as moved instead of beginning again.
    input.QueuePointerMove({9, 5});
    FrameView moved = Step(input);
    EXPECT_FALSE(input.pointerTaken()) << "the next frame starts untaken";
    EXPECT_TRUE(moved.held && !moved.down) << "the held button reads again";
    EXPECT_EQ(Phases(moved.phases), "moved ") << "the touch moved with the held button";
    input.TakePointer();
    EXPECT_EQ(input.mousePosition(), glm::vec2(9, 5)) << "the position is not taken";

    input.QueuePointerUp({9, 5});
    input.BeginFrame();
    // Has to come after BeginFrame, which clears the taken state; taken any earlier, the release
    // would be visible in this frame.
    input.TakePointer();
    EXPECT_FALSE(input.GetMouseButtonUp(0)) << "a release under a taken pointer is not seen";
    // Taking hides an event but does not postpone it: the button was released underneath, so this
    // frame shows it neither held nor going up.
    FrameView after = Step(input);
    EXPECT_FALSE(after.held || after.up || after.down) << "and the release still happened";
}
