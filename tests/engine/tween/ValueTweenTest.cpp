// Integer, float and colour tweens through a getter and a setter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/FrameDriver.h"

using engine::Ease;
using engine::Tweens;
using engine::World;
using testing_support::RunFrames;

namespace {

// Keeps every value the setter was given, in order, so a test can check the frames in between as
// well as the end.
struct Counter {
    int value = 0;
    std::vector<int> written;
};

// The end value is worked out when the call is made: with the counter at 8, adding 16 aims at 24
// whatever is written later. Both lambdas hold a reference, so the counter must live as long as
// the tween runs.
engine::Tween AddTo(Tweens& tweens, Counter& counter, int amount, float seconds) {
    return tweens.Int([&counter] { return counter.value; },
                      [&counter](int v) {
                          counter.value = v;
                          counter.written.push_back(v);
                      },
                      counter.value + amount, seconds);
}

TEST(IntTween, OverlappingTweensEndAtTheLaterCallsEndValue) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    Counter score;
    AddTo(tweens, score, 8, 0.5f);
    RunFrames(world, 12);  // 0.2 s later a second merge adds 16
    const int reached = score.value;
    ASSERT_GT(reached, 0) << "the first tween has counted up by then";
    // Only with fewer than 8 reached is reached + 16 below 24, which the later check on the total
    // relies on.
    ASSERT_LT(reached, 8) << "and is not done yet";
    tweens.Int([&score] { return score.value; }, [&score](int v) { score.value = v; },
               score.value + 16, 0.5f);
    // At 60 frames a second the first tween has 18 frames left and the second has 30, so 60 frames
    // outlast both.
    RunFrames(world, 60);
    EXPECT_EQ(score.value, reached + 16) << "the later call's end value wins";
    EXPECT_LT(score.value, 24) << "overlapping additions do not add up";
    EXPECT_EQ(tweens.ActiveCount(), 0) << "both tweens ended";
}

TEST(IntTween, AdditionsFarApartAddUp) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    Counter score;
    AddTo(tweens, score, 8, 0.5f);
    // 0.5 s is 30 frames; the 31st makes sure the first tween has ended before the second takes 8
    // as its base.
    RunFrames(world, 31);
    AddTo(tweens, score, 16, 0.5f);
    RunFrames(world, 31);
    EXPECT_EQ(score.value, 24) << "tweens more than 0.5 s apart add exactly";
}

TEST(IntTween, RoundsToNearestEveryFrame) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    Counter counter;
    // Linear keeps the steps even, 0.1 s being six frames of one unit each; another ease would
    // write other numbers.
    AddTo(tweens, counter, 6, 0.1f).SetEase(Ease::Linear);
    RunFrames(world, 6);
    // Linear 0 -> 6 over 6 frames writes 1..6; 0 -> 1 over 6 frames would truncate to 0s.
    EXPECT_EQ(counter.written, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "one write per frame";

    Counter small;
    AddTo(tweens, small, 1, 0.1f).SetEase(Ease::Linear);
    RunFrames(world, 6);
    // t = 1/6, 2/6 round down; 3/6 (0.5) and later round up.
    EXPECT_EQ(small.written, (std::vector<int>{0, 0, 1, 1, 1, 1})) << "round to nearest";
}

TEST(IntTween, StartValueIsReadAtTheFirstUpdate) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    Counter counter;
    tweens.Int([&counter] { return counter.value; }, [&counter](int v) { counter.value = v; }, 100,
               0.1f);
    counter.value = 90;  // changed after the tween was made, before it first ran
    RunFrames(world, 1);
    // A start of 0 taken at creation would, counting evenly, give about 17 after one of the six
    // frames.
    EXPECT_GE(counter.value, 90) << "counts from 90, read at the first update";
    RunFrames(world, 5);
    EXPECT_EQ(counter.value, 100) << "the count ends on its target";
}

TEST(FloatTween, FixedStartValueIsNotRead) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    float value = 50.0f;
    int reads = 0;
    tweens
        .Float(
            [&] {
                ++reads;
                return value;
            },
            [&](float v) { value = v; }, 10.0f, 0.1f)
        .From(0.0f)
        .SetEase(Ease::Linear);
    RunFrames(world, 3);
    EXPECT_EQ(reads, 0) << "From() fixes the start";
    // Had the getter supplied the start, halfway from 50 to 10 would be 30.
    EXPECT_NEAR(value, 5.0f, 1e-4f) << "halfway from the fixed 0 to 10";
}

TEST(ColorTween, BlendsEveryChannel) {
    World world;
    Tweens& tweens = Tweens::Install(world);
    glm::vec4 color(0.0f, 0.0f, 0.0f, 0.0f);
    int completions = 0;
    tweens
        .Color([&] { return color; }, [&](const glm::vec4& c) { color = c; },
               glm::vec4(1.0f, 0.5f, 0.25f, 1.0f), 0.1f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    RunFrames(world, 3);
    EXPECT_NEAR(color.g, 0.25f, 1e-4f) << "halfway";
    EXPECT_NEAR(color.a, 0.5f, 1e-4f) << "alpha too";
    RunFrames(world, 3);
    // Compared exactly, unlike the halfway point: the last update must write the target itself,
    // not a blend that lands near it.
    EXPECT_EQ(color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f)) << "ends exactly on the target";
    EXPECT_EQ(completions, 1) << "the completion ran once";
}

}  // namespace
