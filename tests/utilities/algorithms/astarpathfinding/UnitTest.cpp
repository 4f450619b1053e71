// Units: a found path is walked way point by way point at Speed; failed or empty answers change
// nothing, a new path replaces the one being walked, and a unit gone before its answer is not
// called.
#include "utilities/algorithms/astarpathfinding/Unit.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PathGridScene.h"
#include "engine/core/Log.h"

namespace astar_test {
namespace {

using astar::Unit;
using testing_support::kFrame;

class UnitWalk : public PathGridScene {
protected:
    UnitWalk() { Build({10, 10}, true); }

    Unit& MakeUnit(glm::vec3 at, float speed = 5.0f) {
        engine::SceneObject& obj = world.CreateObject("Unit");
        obj.transform().SetPosition(at);
        auto& unit = obj.AddComponent<Unit>();
        unit.Speed = speed;
        return unit;
    }
};

TEST_F(UnitWalk, WalksEachWayPointInTurnAtItsSpeed) {
    Unit& unit = MakeUnit({-4.5f, 0, -4.5f}, 3.0f);
    unit.OnPathFound({{-4.5f, 0, 0.5f}, {2.5f, 0, 0.5f}}, true);
    EXPECT_TRUE(unit.IsFollowingPath()) << "a found path is taken up at once";
    EXPECT_EQ(unit.targetIndex, 0) << "the walk starts at the first way point";
    EXPECT_NEAR(unit.transform().position().z, -4.5f + 3.0f * world.time().deltaTime, 1e-5f)
        << "the first step is taken at once (a frame of no time moves nothing)";
    testing_support::RunFrames(world, 30);  // half a second: 1.5 units
    EXPECT_NEAR(glm::distance(unit.transform().position(), glm::vec3(-4.5f, 0, -3.0f)), 0.0f, 1e-3f)
        << "Speed x the frame time, each frame";
    testing_support::RunFrames(world, 100);  // 5 more units: past the first way point
    EXPECT_EQ(unit.targetIndex, 1) << "on to the second way point";
    EXPECT_EQ(unit.transform().position().z, 0.5f) << "it landed exactly on the first";
    testing_support::RunSeconds(world, 3.0);
    EXPECT_EQ(unit.transform().position(), glm::vec3(2.5f, 0, 0.5f)) << "ends on the last";
    EXPECT_FALSE(unit.IsFollowingPath()) << "and stops there";
}

TEST_F(UnitWalk, FailedOrEmptyAnswersLeaveTheWalkAlone) {
    Unit& unit = MakeUnit({0.5f, 0, 0.5f});
    unit.OnPathFound({{4.5f, 0, 0.5f}}, true);
    testing_support::RunFrames(world, 6);
    const float x = unit.transform().position().x;
    unit.OnPathFound({{-4.5f, 0, 0.5f}}, false);
    unit.OnPathFound({}, true);
    testing_support::RunFrames(world, 6);
    EXPECT_GT(unit.transform().position().x, x) << "still walking to x = 4.5";
    unit.OnPathFound({{0.5f, 0, -4.5f}}, true);
    testing_support::RunSeconds(world, 3.0);
    EXPECT_NEAR(unit.transform().position().z, -4.5f, 1e-5f) << "a new path replaces the old";
    EXPECT_LT(unit.transform().position().x, 4.0f) << "the old one was dropped";
}

TEST_F(UnitWalk, FindPathAsksFromWhereItStandsAndFollowsTheAnswer) {
    Obstacle({0, 0, 0}, {0.5f, 1, 6});  // a wall in the middle
    engine::SceneObject& gridObj = *world.FindObject("PathGrid");
    gridObj.SetActive(false);  // rebuilt around the wall
    gridObj.GetComponent<astar::Grid>()->CreateGrid();
    gridObj.SetActive(true);
    Unit& unit = MakeUnit({-2.5f, 0, 0.5f});
    unit.TargetPosition = {2.5f, 0, 0.5f};
    unit.FindPath();
    testing_support::RunSeconds(world, 4.0);
    ASSERT_FALSE(unit.path.empty()) << "a path came back";
    EXPECT_NEAR(glm::distance(unit.transform().position(), unit.path.back()), 0.0f, 1e-5f)
        << "walked to its last way point";
    EXPECT_GT(unit.transform().position().x, 0.0f) << "round the wall to the far side";
    // A unit destroyed while its answer is on the way is not called back (no crash either).
    Unit& doomed = MakeUnit({-2.5f, 0, -2.5f});
    doomed.TargetPosition = {2.5f, 0, -2.5f};
    doomed.FindPath();
    world.Destroy(doomed.gameObject());
    engine::Log::Capture capture;
    testing_support::RunFrames(world, 3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "no routine asked of a dead unit";
    EXPECT_FALSE(manager->isProcessingPath) << "the answer was given and the queue moved on";
}

}  // namespace
}  // namespace astar_test
