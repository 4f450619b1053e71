// First contacts between bodies: one report per pair and side, delivered after the step.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using ContactEventsTest = PhysicsScene;

// From its first contact on, keeps pressing its body along x, so the contact goes on.
class Press : public engine::Component {
public:
    explicit Press(float force) : _force(force) {}
    // Only raises the flag, which is never lowered again. The push itself is left to FixedUpdate,
    // because a force lasts a single step and has to be added anew in each.
    void OnCollisionEnter(const engine::Collision&) override { _pressing = true; }
    void FixedUpdate() override {
        // The object must carry a RigidBody as well, since the result is used directly.
        if (_pressing) gameObject().GetComponent<engine::RigidBody>()->AddForce({_force, 0, 0});
    }

private:
    float _force;
    bool _pressing = false;
};

// Destroys its own object at its first contact.
class SelfDestruct : public EventLog {
public:
    // Records first, then destroys, so that the event is in the log and its mirror before the
    // object goes.
    void OnCollisionEnter(const engine::Collision& c) override {
        EventLog::OnCollisionEnter(c);
        world().Destroy(gameObject());
    }
};

// The faces start 5 apart and close at 8 units per second, so they meet after 0.625 seconds.
// Gravity is off to keep the motion along x, and the presses push the boxes together so that the
// contact lasts to the end of the run and could be reported again if each step counted as new.
TEST_F(ContactEventsTest, TwoBoxesMeetingReportOneEnterEachInTheSameStep) {
    engine::RigidBody& left = Body("Left", {-3, 5, 0});
    engine::RigidBody& right = Body("Right", {3, 5, 0});
    auto& leftLog = left.gameObject().AddComponent<EventLog>();
    auto& rightLog = right.gameObject().AddComponent<EventLog>();
    for (engine::RigidBody* b : {&left, &right})
        b->SetUseGravity(false);
    left.SetVelocity({4, 0, 0});
    right.SetVelocity({-4, 0, 0});
    left.gameObject().AddComponent<Press>(5.0f);
    right.gameObject().AddComponent<Press>(-5.0f);
    testing_support::RunSeconds(world, 3.0);  // they meet after about 0.6 s, then press together

    // These two stop the test when a log is empty, which the reads of heard[0] below depend on.
    ASSERT_EQ(leftLog.Count("collision"), 1) << "one first contact, however long they touch";
    ASSERT_EQ(rightLog.Count("collision"), 1) << "the other side hears of it too";
    const Heard& l = leftLog.heard[0];
    const Heard& r = rightLog.heard[0];
    EXPECT_EQ(l.step, r.step) << "both sides in the same step";
    EXPECT_EQ(l.other, "Right") << "the left box names the right one as its partner";
    EXPECT_EQ(r.other, "Left") << "the right box names the left one as its partner";
    EXPECT_EQ(l.collision.rigidbody.get(), &right) << "the other side's body";
    // The velocity is the other body's minus one's own: -4 - 4 = -8 for the left box and 4 - (-4)
    // = 8 for the right one. It would be near 0 if it were taken after the impact was solved.
    EXPECT_NEAR(l.collision.relativeVelocity.x, -8.0f, 1e-3f) << "impact speed, before the solver";
    EXPECT_NEAR(r.collision.relativeVelocity.x, 8.0f, 1e-3f) << "seen from the other side";
    ASSERT_GT(l.collision.contactCount, 0) << "a contact carries its contact points";
    EXPECT_NEAR(l.collision.contacts[0].normal.x, -1.0f, 1e-3f)
        << "normal points from Right to Left";
    EXPECT_NEAR(r.collision.contacts[0].normal.x, 1.0f, 1e-3f)
        << "seen from the right box the normal points the other way";
    EXPECT_GT(physics.touchingPairCount(), 0u) << "still touching at the end";
}

// The floor has no body, so this covers the one-sided case: the event still reaches both objects,
// but the body it names for the box is empty. The relative velocity is 0 minus the box's falling
// speed, hence positive in y.
TEST_F(ContactEventsTest, RestingOnTheFloorIsOneContact) {
    engine::SceneObject& floor = Floor();
    auto& floorLog = floor.AddComponent<EventLog>();
    engine::RigidBody& box = Body("Box", {0, 3, 0});
    auto& boxLog = box.gameObject().AddComponent<EventLog>();
    testing_support::RunSeconds(world, 5.0);  // lands, settles, sleeps
    EXPECT_EQ(boxLog.Count("collision"), 1) << "resting jitter and sleep are no new contacts";
    EXPECT_EQ(floorLog.Count("collision"), 1) << "a static collider's components hear it too";
    ASSERT_FALSE(boxLog.heard.empty()) << "the box heard its landing";
    EXPECT_GT(boxLog.heard[0].collision.relativeVelocity.y, 1.0f)
        << "seen from the falling box, the floor comes up at it";
    EXPECT_FALSE(boxLog.heard[0].collision.rigidbody) << "the floor has no body";
    EXPECT_NEAR(boxLog.heard[0].collision.contacts[0].normal.y, 1.0f, 1e-3f) << "floor pushes up";
    // The box has to part from the floor first: the second report comes from the pair touching
    // anew, not from the passing of time.
    box.SetVelocity({0, 4, 0});  // thrown up: it leaves and lands again
    testing_support::RunSeconds(world, 3.0);
    EXPECT_EQ(boxLog.Count("collision"), 2) << "a new landing is a new first contact";
}

// The tiles meet at x = 0 and the plank covers x from -3 to 3, so it lands on both at once. The
// zone reaches from y = -1 to 3 and already holds the plank at its start, so the enter comes
// before the landing.
TEST_F(ContactEventsTest, BodyDestroyedInItsOwnHandlerRaisesNoFurtherEvent) {
    // Two floor tiles side by side; a wide plank lands flat on both in the same step.
    auto& tileA = StaticBox("TileA", {-2, -0.5f, 0}, {4, 1, 4}).AddComponent<EventLog>();
    auto& tileB = StaticBox("TileB", {2, -0.5f, 0}, {4, 1, 4}).AddComponent<EventLog>();
    auto& zone = StaticBox("Zone", {0, 1, 0}, {10, 4, 10}, true).AddComponent<EventLog>();
    engine::RigidBody& plank = Body("Plank", {0, 2, 0}, {6, 0.5f, 1});
    std::vector<Heard> heard;
    // The plank's own log goes away with it, so the events are read from this mirror, which
    // belongs to the test.
    plank.gameObject().AddComponent<SelfDestruct>().mirror = &heard;
    testing_support::RunSeconds(world, 2.0);

    EXPECT_EQ(CountOf(heard, "collision"), 1) << "nothing after it destroyed itself";
    // Only the sum is checked, since either tile may be the one whose contact is handled first.
    EXPECT_EQ(tileA.Count("collision") + tileB.Count("collision"), 1)
        << "the other tile's contact in the same step is dropped with the plank";
    EXPECT_EQ(zone.Count("enter"), 1) << "it did enter the trigger zone";
    EXPECT_EQ(zone.Count("exit"), 0) << "a destroyed body does not leave a trigger";
}

TEST_F(ContactEventsTest, PartnerDestroyedByTheFirstHandlerStillHearsTheSameContact) {
    // The first side's handler destroys both objects (a merge); the second still runs.
    class Merger : public EventLog {
    public:
        // Each side records its event before anything is destroyed, so the mirrors show both
        // handlers even though both objects are gone when the test reads them.
        void OnCollisionEnter(const engine::Collision& c) override {
            EventLog::OnCollisionEnter(c);
            // The object "Merged" doubles as the sign that the merge is done. The second handler
            // finds it and only records; without this check it would create another one and
            // destroy both objects again.
            if (!world().FindObject("Merged")) {
                world().CreateObject("Merged");
                world().Destroy(gameObject());
                world().Destroy(*c.gameObject);
            }
        }
    };
    engine::RigidBody& a = Body("A", {-2, 5, 0});
    engine::RigidBody& b = Body("B", {2, 5, 0});
    std::vector<Heard> heardA;
    std::vector<Heard> heardB;
    a.gameObject().AddComponent<Merger>().mirror = &heardA;
    b.gameObject().AddComponent<Merger>().mirror = &heardB;
    for (engine::RigidBody* body : {&a, &b})
        body->SetUseGravity(false);
    a.SetVelocity({5, 0, 0});
    b.SetVelocity({-5, 0, 0});
    // The faces are 3 apart and close at 10 units per second, so they meet after 0.3 seconds, well
    // within the run.
    testing_support::RunSeconds(world, 1.0);
    EXPECT_EQ(CountOf(heardA, "collision"), 1) << "the first handler ran once";
    EXPECT_EQ(CountOf(heardB, "collision"), 1) << "both handlers of one contact run in its step";
    // Counts events of every kind, so it also rules out anything beyond the two collisions.
    ASSERT_EQ(heardA.size() + heardB.size(), 2u) << "one contact, one event on each side";
    EXPECT_EQ(heardA[0].step, heardB[0].step) << "in the same step";
}

// The throwing component and the log sit on the same object and hear the same landing, so the
// log's count of 1 shows that the exception did not end the delivery to that object.
TEST_F(ContactEventsTest, FailingHandlerIsLoggedAndOthersStillRun) {
    class Throws : public engine::Component {
    public:
        void OnCollisionEnter(const engine::Collision&) override {
            throw std::runtime_error("boom");
        }
    };
    Floor();
    engine::RigidBody& box = Body("Box", {0, 1, 0});
    box.gameObject().AddComponent<Throws>();
    auto& log = box.gameObject().AddComponent<EventLog>();
    // Has to exist before the frames run, because the handler throws during them and the message
    // is looked up afterwards.
    engine::Log::Capture capture;
    testing_support::RunSeconds(world, 1.0);
    EXPECT_EQ(log.Count("collision"), 1) << "a failure stays in its own component";
    EXPECT_TRUE(capture.Contains("boom")) << "the failure is logged";
}

}  // namespace
}  // namespace physics_test
