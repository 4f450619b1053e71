// A routine ends when its object is deactivated, even when the object is switched on again before
// the next Routines phase looks: a panel closed and reopened in one frame must not run its old
// routine beside the one its OnEnable starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "support/FrameDriver.h"

using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;
using engine::World;
using testing_support::RunFrames;

namespace {

// Starts a counting routine each time it is enabled; every step records which start it belongs to.
class Ticker : public engine::Component {
public:
    std::vector<int> steps;  // the start number of each step taken
    int starts = 0;

    void OnEnable() override { engine::StartRoutine(*this, Count(++starts)); }

private:
    Routine Count(int start) {
        for (;;) {
            steps.push_back(start);
            co_await NextFrame();
        }
    }
};

// What one frame does to the objects before the routines run.
enum class Toggle { OffAndOn, ParentOffAndOn, NoChange };

struct Case {
    const char* name;
    Toggle toggle;
    int runningAfter;               // routines alive after the frame
    std::vector<int> stepsOfFrame;  // steps from the toggle to the end of its frame
};

class RoutineDeactivationTest : public ::testing::TestWithParam<Case> {
protected:
    World world;
    engine::Routines& routines = engine::Routines::Install(world);
    SceneObject& parent = world.CreateObject("Canvas");
    SceneObject& panel = world.CreateObject("EndPanel", &parent.transform());
    Ticker& ticker = panel.AddComponent<Ticker>();
};

TEST_P(RoutineDeactivationTest, OnlyTheRoutineOfTheLatestEnableRuns) {
    const Case& c = GetParam();
    RunFrames(world, 2);
    ASSERT_EQ(routines.RunningCount(), 1) << "the first enable started one routine";
    ticker.steps.clear();

    switch (c.toggle) {
        case Toggle::OffAndOn:
            panel.SetActive(false);
            panel.SetActive(true);
            break;
        case Toggle::ParentOffAndOn:
            parent.SetActive(false);
            parent.SetActive(true);
            break;
        case Toggle::NoChange:
            break;
    }
    RunFrames(world, 1);

    EXPECT_EQ(routines.RunningCount(), c.runningAfter)
        << c.name << ": routines still alive after the frame";
    EXPECT_EQ(ticker.steps, c.stepsOfFrame) << c.name << ": steps taken in the toggle's frame";

    ticker.steps.clear();
    RunFrames(world, 2);
    const std::vector<int> latestOnly(2, ticker.starts);
    EXPECT_EQ(ticker.steps, latestOnly)
        << c.name << ": in later frames only the routine of the latest enable steps";
}

INSTANTIATE_TEST_SUITE_P(Toggles, RoutineDeactivationTest,
                         ::testing::Values(
                             // The new routine takes its first step inside SetActive(true) and one
                             // more in the frame; the old one takes none.
                             Case{"object off and on", Toggle::OffAndOn, 1, {2, 2}},
                             Case{"parent off and on", Toggle::ParentOffAndOn, 1, {2, 2}},
                             Case{"untouched", Toggle::NoChange, 1, {1}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// The count that the routines read moves once per switch-off in the hierarchy, not per SetActive.
TEST(SceneObjectDeactivationCount, CountsSwitchOffsInTheHierarchyOnly) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root.transform());
    child.SetActive(false);
    EXPECT_EQ(child.deactivationCount(), 1u) << "the child went off";
    root.SetActive(false);
    EXPECT_EQ(child.deactivationCount(), 1u) << "an inactive child does not go off again";
    EXPECT_EQ(root.deactivationCount(), 1u) << "the root went off";
    child.SetActive(true);
    root.SetActive(true);
    root.SetActive(false);
    EXPECT_EQ(child.deactivationCount(), 2u) << "the root's switch-off reached the active child";
    root.SetActive(false);
    EXPECT_EQ(root.deactivationCount(), 2u) << "a second SetActive(false) changes nothing";
}

}  // namespace
