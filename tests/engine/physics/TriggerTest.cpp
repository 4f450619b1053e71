// Trigger volumes: bodies entering and leaving, reported once each to both sides.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// Bodies are sent into, left in or removed from one static trigger box, and the event log on that
// box is then counted. The fixture builds the zone and its log before a test adds a body, so the
// first entry is already heard. Each test then places its bodies, runs the world and reads the
// counts. These add up over the whole test, so a later check includes the earlier events.
class TriggerTest : public PhysicsScene {
protected:
    TriggerTest() : zone(StaticBox("Zone", {0, 5, 0}, {2, 6, 6}, true).AddComponent<EventLog>()) {}
    EventLog& zone;
};

TEST_F(TriggerTest, BodyPassingThroughReportsEnterAndExitOnceEach) {
    engine::RigidBody& ball = Body("Ball", {-5, 5, 0});
    auto& log = ball.gameObject().AddComponent<EventLog>();
    // Without gravity the ball stays at height 5 and nothing but the trigger could change its
    // speed.
    ball.SetUseGravity(false);
    ball.SetVelocity({5, 0, 0});
    testing_support::RunSeconds(world, 3.0);  // 15 units: clean through the 2-unit zone
    EXPECT_EQ(zone.Count("enter"), 1) << "the trigger hears the body come in once";
    EXPECT_EQ(zone.Count("exit"), 1) << "and leave once";
    EXPECT_EQ(log.Count("enter"), 1) << "the body hears it too";
    EXPECT_EQ(log.Count("exit"), 1) << "the body hears itself leave";
    EXPECT_EQ(log.Count("collision"), 0) << "a trigger is not a contact";
    EXPECT_NEAR(ball.velocity().x, 5.0f, 1e-4f) << "a trigger does not slow what passes";
    // Stops the test here if an event is missing, because the lines below index both entries.
    ASSERT_EQ(zone.heard.size(), 2u) << "one enter and one exit for the zone";
    EXPECT_EQ(zone.heard[0].other, "Ball") << "the zone names the body that passed";
    EXPECT_LT(zone.heard[0].step, zone.heard[1].step) << "enter before exit";
}

TEST_F(TriggerTest, BodiesRestingInsideReportNothingMore) {
    // The top is at y 3, so boxes centred at 3.5 start at rest and inside the zone, which spans y
    // 2 to 8. The floor overlaps the zone as well, yet the count of two leaves no room for an
    // entry from it.
    StaticBox("Floor", {0, 2.5f, 0}, {10, 1, 10});
    engine::RigidBody& a = Body("A", {0, 3.5f, -1.5f});
    engine::RigidBody& b = Body("B", {0, 3.5f, 1.5f});
    testing_support::RunSeconds(world, 5.0);
    EXPECT_TRUE(a.IsSleeping() && b.IsSleeping()) << "both settle and sleep inside";
    EXPECT_EQ(zone.Count("enter"), 2) << "one enter each";
    EXPECT_EQ(zone.Count("exit"), 0) << "resting (and sleeping) inside is no exit";
    // The total catches an event of whatever kind, not just another entry or exit.
    const std::size_t before = zone.heard.size();
    testing_support::RunSeconds(world, 3.0);
    EXPECT_EQ(zone.heard.size(), before) << "nothing while they stay";
}

TEST_F(TriggerTest, RemovingABodyInsideReportsExitOnlyIfItStillExists) {
    engine::RigidBody& kept = Body("Kept", {0, 4, -1.5f});
    engine::RigidBody& gone = Body("Gone", {0, 4, 1.5f});
    // There is no floor in this test, so with gravity the bodies would fall out of the zone and
    // add exits.
    for (engine::RigidBody* b : {&kept, &gone})
        b->SetUseGravity(false);
    testing_support::RunSeconds(world, 0.2);
    ASSERT_EQ(zone.Count("enter"), 2) << "both bodies entered before one goes";
    // Both removals happen before the next step, so the single exit must come from one of them,
    // and its name tells which.
    kept.gameObject().SetActive(false);
    world.Destroy(gone.gameObject());
    testing_support::RunSeconds(world, 0.5);
    ASSERT_EQ(zone.Count("exit"), 1) << "a deactivated body leaves; a destroyed one is just gone";
    EXPECT_EQ(zone.heard.back().other, "Kept") << "the exit names the deactivated body";
    kept.gameObject().SetActive(true);
    testing_support::RunSeconds(world, 0.2);
    EXPECT_EQ(zone.Count("enter"), 3) << "back again: a new entry";
}

TEST_F(TriggerTest, KinematicBodyMovedThroughIsReported) {
    engine::RigidBody& carried = Body("Carried", {-4, 5, 0});
    carried.SetKinematic(true);
    for (int frame = 0; frame < 60; ++frame) {
        // Moves about 0.13 per frame, from -4 to about 3.87, so the body is well past both faces
        // of the zone at x -1 and 1. The pose is set before the frame so that its steps can see
        // it.
        carried.transform().SetPosition({-4.0f + 8.0f * static_cast<float>(frame) / 60.0f, 5, 0});
        world.Frame(testing_support::kFrame);
    }
    EXPECT_EQ(zone.Count("enter"), 1) << "a body moved by a tween crosses the trigger too";
    EXPECT_EQ(zone.Count("exit"), 1) << "and leaves it once";
}

}  // namespace
}  // namespace physics_test
