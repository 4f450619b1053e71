// Timing of tweens and sequences, frame by frame on the virtual clock (1/60 s): each case builds
// its tweens before the first frame and lists where the box's local x must stand at given frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/FrameDriver.h"

using engine::Axis;
using engine::Ease;
using engine::SceneObject;
using engine::Tweens;
using engine::World;

namespace {

struct Context {
    World& world;
    Tweens& tweens;
    SceneObject& box;
    int callbacks = 0;
    int completions = 0;
};

struct Checkpoint {
    int frame;
    float x;
    int callbacks;
    int completions;
};

struct TimingCase {
    std::string name;
    std::function<void(Context&)> build;
    // Called after each frame (frame number given), for cases that act mid-way.
    std::function<void(Context&, int)> afterFrame;
    std::vector<Checkpoint> checkpoints;
};

engine::Tween MoveX(Context& c, float to, float seconds) {
    return c.tweens.LocalMoveAxis(c.box, Axis::X, to, seconds).SetEase(Ease::Linear);
}

std::vector<TimingCase> Cases() {
    return {
        {"MovesIntervalsAndCallbacksLandOnTheirFrames",
         [](Context& c) {
             // 0.1 s = 6 frames, 0.05 s = 3 frames.
             c.tweens.CreateSequence()
                 .Append(MoveX(c, 6.0f, 0.1f))
                 .AppendInterval(0.05f)
                 .AppendCallback([&c] { ++c.callbacks; })
                 .Append(MoveX(c, 0.0f, 0.05f))
                 .OnComplete([&c] { ++c.completions; });
         },
         nullptr,
         {{1, 1.0f, 0, 0},
          {3, 3.0f, 0, 0},
          {6, 6.0f, 0, 0},
          {8, 6.0f, 0, 0},
          {9, 6.0f, 1, 0},
          {10, 4.0f, 1, 0},
          {11, 2.0f, 1, 0},
          {12, 0.0f, 1, 1},
          {20, 0.0f, 1, 1}}},
        {"StepStartsFromWhereThePreviousStepEnded",
         [](Context& c) {
             c.tweens.CreateSequence().Append(MoveX(c, 3.0f, 0.05f)).Append(MoveX(c, 9.0f, 0.1f));
         },
         nullptr,
         {{3, 3.0f, 0, 0}, {4, 4.0f, 0, 0}, {6, 6.0f, 0, 0}, {9, 9.0f, 0, 0}}},
        {"JoinRunsBesideThePreviousStep",
         [](Context& c) {
             c.tweens.CreateSequence()
                 .AppendInterval(0.05f)
                 .Append(MoveX(c, 3.0f, 0.05f))
                 .Join(c.tweens.Scale(c.box, 2.0f, 0.05f).OnComplete([&c] { ++c.callbacks; }))
                 .OnComplete([&c] { ++c.completions; });
         },
         nullptr,
         // The joined scale ends with the move at frame 6, not after it at frame 9.
         {{3, 0.0f, 0, 0}, {4, 1.0f, 0, 0}, {6, 3.0f, 1, 1}}},
        {"DefaultEaseIsOutQuad",
         [](Context& c) { c.tweens.LocalMoveAxis(c.box, Axis::X, 8.0f, 0.1f); },
         nullptr,
         // t = 0.5: 1 - (1 - t)^2 = 0.75.
         {{3, 6.0f, 0, 0}, {6, 8.0f, 0, 0}}},
        {"ZeroSecondTweenTakesEffectAtItsFirstUpdate",
         [](Context& c) {
             c.tweens.LocalMoveAxis(c.box, Axis::X, 20.0f, 0.0f).OnComplete([&c] {
                 ++c.completions;
             });
         },
         nullptr,
         {{1, 20.0f, 0, 1}, {2, 20.0f, 0, 1}}},
        {"KillByIdLeavesTheValueAndSkipsTheCompletion",
         [](Context& c) {
             c.tweens.CreateSequence()
                 .Append(MoveX(c, 6.0f, 0.1f))
                 .AppendCallback([&c] { ++c.callbacks; })
                 .OnComplete([&c] { ++c.completions; })
                 .SetId("Again4711");
             c.tweens.LocalMoveAxis(c.world.CreateObject("Other"), Axis::X, -1.0f, 1.0f)
                 .SetId("Other");
         },
         [](Context& c, int frame) {
             if (frame == 3) {
                 EXPECT_EQ(c.tweens.Kill("Again4711"), 1) << "one sequence carries the id";
             }
         },
         {{3, 3.0f, 0, 0}, {4, 3.0f, 0, 0}, {12, 3.0f, 0, 0}}},
        {"EndlessLoopRestartsFromItsFirstStepWithTheSameWait",
         [](Context& c) {
             c.tweens.CreateSequence()
                 .AppendInterval(0.05f)
                 .Append(MoveX(c, 3.0f, 0.05f))
                 .Append(MoveX(c, 6.0f, 0.05f))
                 .AppendCallback([&c] { ++c.callbacks; })
                 .SetLoops(-1)
                 .OnComplete([&c] { ++c.completions; });
         },
         nullptr,
         // One loop is 9 frames: wait 3, then 0 -> 3, then 3 -> 6; the wait of every loop leaves
         // the value alone, then the first move starts again from 0.
         {{2, 0.0f, 0, 0},
          {6, 3.0f, 0, 0},
          {9, 6.0f, 1, 0},
          {11, 6.0f, 1, 0},
          {13, 1.0f, 1, 0},
          {18, 6.0f, 2, 0},
          {20, 6.0f, 2, 0},
          {22, 1.0f, 2, 0},
          {90, 6.0f, 10, 0}}},
        {"CountedLoopsCompleteOnceAfterTheLast",
         [](Context& c) {
             MoveX(c, 3.0f, 0.05f).SetLoops(2).OnComplete([&c] { ++c.completions; });
         },
         nullptr,
         {{3, 3.0f, 0, 0}, {4, 1.0f, 0, 0}, {5, 2.0f, 0, 0}, {6, 3.0f, 0, 1}, {9, 3.0f, 0, 1}}},
        {"SequenceKeepsTheTargetsItWasBuiltWith",
         [](Context& c) {
             // Like the score pop-up: targets from y0 = 0 at build time, whatever moves the box.
             c.tweens.CreateSequence()
                 .Append(MoveX(c, 2.0f, 0.05f))
                 .Append(MoveX(c, 1.5f, 0.05f))
                 .OnComplete([&c] { ++c.completions; });
         },
         [](Context& c, int frame) {
             if (frame == 1) c.box.transform().SetLocalPosition({100.0f, 0.0f, 0.0f});
         },
         // The first step read its start (0) at frame 1 and overwrites the 100 from there on.
         {{2, 4.0f / 3.0f, 0, 0}, {3, 2.0f, 0, 0}, {6, 1.5f, 0, 1}}},
        {"EmptySequenceCompletesAtItsFirstUpdate",
         [](Context& c) {
             c.tweens.CreateSequence().OnComplete([&c] { ++c.completions; }).SetId("cube7");
         },
         nullptr,
         {{1, 0.0f, 0, 1}}},
    };
}

class SequenceTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SequenceTiming, ValuesAtFrames) {
    const TimingCase& tc = GetParam();
    World world;
    Tweens& tweens = Tweens::Install(world);
    Context c{world, tweens, world.CreateObject("Box")};
    tc.build(c);
    int frame = 0;
    for (const Checkpoint& cp : tc.checkpoints) {
        while (frame < cp.frame) {
            world.Frame(testing_support::kFrame);
            ++frame;
            if (tc.afterFrame) tc.afterFrame(c, frame);
        }
        EXPECT_NEAR(c.box.transform().localPosition().x, cp.x, 1e-4f) << "x at frame " << frame;
        EXPECT_EQ(c.callbacks, cp.callbacks) << "callbacks by frame " << frame;
        EXPECT_EQ(c.completions, cp.completions) << "completions by frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Tweens, SequenceTiming, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// Like an arrangement's entrance: tweens made in Start act in the same frame's Tweens phase, so
// nothing is drawn before a 0 s move has put the item in place.
class Entrance : public engine::Component {
public:
    void Start() override {
        auto& tweens = world().Service<Tweens>();
        const glm::vec3 place = transform().position();
        tweens.Move(gameObject(), place + glm::vec3(0.0f, 20.0f, 0.0f), 0.0f);
        tweens.CreateSequence().AppendInterval(0.1f).Append(
            tweens.Move(gameObject(), place, 0.1f).SetEase(Ease::Linear));
    }
};

TEST(TweensInTheFrame, TweensStartedInStartActBeforeTheFrameEnds) {
    World world;
    Tweens::Install(world);
    SceneObject& item = world.CreateObject("Item");
    item.transform().SetPosition({1.0f, 2.0f, 3.0f});
    item.AddComponent<Entrance>();
    world.Frame(testing_support::kFrame);
    EXPECT_EQ(item.transform().position(), glm::vec3(1.0f, 22.0f, 3.0f))
        << "the 0 s move took effect in the frame that made it";
    // The wait ends at frame 6, where the drop reads y = 22; three frames on it is halfway.
    testing_support::RunFrames(world, 8);
    EXPECT_NEAR(item.transform().position().y, 12.0f, 1e-3f) << "halfway down at frame 9";
    testing_support::RunFrames(world, 4);
    EXPECT_NEAR(item.transform().position().y, 2.0f, 1e-4f) << "back in its place";
}

}  // namespace
