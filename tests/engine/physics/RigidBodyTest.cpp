/*
 * Drives single bodies through the fixed step and compares their motion with values worked out by
 * hand. Tests about coming to rest run for seconds and allow a few hundredths, while those about
 * forces and drag count exact steps and switch gravity off, so that the velocity shows one effect
 * alone. The expected speeds rest on a step of 0.02 seconds and change with it. Kinematic bodies
 * are checked from both sides: code moves them and the simulation leaves them in place until they
 * are handed over.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"
#include "engine/core/MathUtil.h"

namespace physics_test {
namespace {

using RigidBodyTest = PhysicsScene;

TEST_F(RigidBodyTest, BoxDroppedOnFloorComesToRestOnIt) {
    Floor();
    engine::RigidBody& box = Body("Box", {0, 4, 0});
    testing_support::RunSeconds(world, 4.0);
    const glm::vec3 p = box.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f) << "a unit box rests with its centre half a unit above the floor";
    EXPECT_NEAR(p.x, 0.0f, 1e-3f) << "a straight drop does not wander sideways";
    EXPECT_LT(glm::length(box.velocity()), 0.05f) << "at rest after four seconds";
    EXPECT_TRUE(box.IsSleeping()) << "a resting body falls asleep";
}

// The scale is set after the collider and the body have joined, so the shape has to follow a later
// change. Half of 2.5 gives the rest height 1.25; a shape left at size 1 would rest at 0.5.
TEST_F(RigidBodyTest, ColliderFollowsWorldScale) {
    Floor();
    engine::RigidBody& cube = Body("Cube", {0, 5, 0});
    cube.transform().SetLocalScale(glm::vec3(2.5f));
    testing_support::RunSeconds(world, 4.0);
    EXPECT_NEAR(cube.transform().position().y, 1.25f, 0.04f)
        << "a cube of scale 2.5 and size 1 is 2.5 tall";
}

struct ForceCase {
    float force;
    float mass;
};

// PhysicsScene is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ForceTest : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

// For 4500 on a mass of 20 the gain is 4500 x 0.02 / 20 = 4.5. The tolerance scales with the
// expected speed, which runs from 1.6 to 90 over the cases. The ten further steps would each add
// the same gain again if the force were kept.
TEST_P(ForceTest, ForceActsForExactlyOneStep) {
    const ForceCase c = GetParam();
    engine::RigidBody& body = Body("Body", {0, 10, 0}, glm::vec3(1.0f), c.mass);
    body.SetUseGravity(false);
    RunSteps(2);
    body.AddForce({0, 0, c.force});
    RunSteps(1);
    const float expected = c.force * 0.02f / c.mass;
    EXPECT_NEAR(body.velocity().z, expected, expected * 1e-4f) << "speed gained is F x step / m";
    RunSteps(10);
    EXPECT_NEAR(body.velocity().z, expected, expected * 1e-4f)
        << "the force is gone after its step";
}

INSTANTIATE_TEST_SUITE_P(Shots, ForceTest,
                         ::testing::Values(ForceCase{4500, 1}, ForceCase{4500, 20},
                                           ForceCase{200, 2.5f}, ForceCase{1000, 0.5f}));

// Both bodies gain 100 x 0.02 / 1 = 2 along z. The offset of 0.4 along x gives a torque of -40
// about y; a unit cube of mass 1 has an inertia of 1/6, so the spin is about 4.8 radians per
// second. Its sign is negative, hence the absolute value below.
TEST_F(RigidBodyTest, ForceAtPositionSpinsUnlessRotationIsFrozen) {
    engine::RigidBody& spinning = Body("Spinning", {-5, 10, 0});
    engine::RigidBody& frozen = Body("Frozen", {5, 10, 0});
    for (engine::RigidBody* b : {&spinning, &frozen})
        b->SetUseGravity(false);
    frozen.SetFreezeRotation(true);
    RunSteps(1);
    spinning.AddForceAtPosition({0, 0, 100}, spinning.position() + glm::vec3(0.4f, 0, 0));
    frozen.AddForceAtPosition({0, 0, 100}, frozen.position() + glm::vec3(0.4f, 0, 0));
    RunSteps(1);
    EXPECT_NEAR(spinning.velocity().z, 2.0f, 1e-3f) << "an off-centre force still moves the centre";
    EXPECT_NEAR(frozen.velocity().z, 2.0f, 1e-3f) << "freezing rotation keeps the linear part";
    EXPECT_GT(std::abs(spinning.angularVelocity().y), 1.0f)
        << "a force off the centre spins the body";
    EXPECT_EQ(frozen.angularVelocity(), glm::vec3(0.0f)) << "a frozen body does not spin";
}

TEST_F(RigidBodyTest, FrozenBodyDoesNotRotateOnImpactAndDoesOnceUnfrozen) {
    Floor();
    engine::RigidBody& box = Body("Box", {0, 2, 0});
    // Tilted so that it lands on an edge and would topple.
    const glm::quat tilt = engine::EulerToQuat({0, 0, 30});
    box.transform().SetRotation(tilt);
    box.SetFreezeRotation(true);
    testing_support::RunSeconds(world, 2.0);
    // The inverse of the tilt times the present rotation is the turn made since the start, so its
    // angle is 0 for a body that kept its tilt.
    const float frozenTurn =
        glm::degrees(glm::angle(glm::inverse(tilt) * box.transform().rotation()));
    EXPECT_LT(frozenTurn, 0.01f) << "a frozen body lands on its edge without turning";
    // On its edge at 30 degrees the centre is 0.5 x (cos 30 + sin 30) = 0.68 high, so a bound of 1
    // tells landing from hanging at 2.
    EXPECT_LT(box.transform().position().y, 1.0f) << "it did fall and land";

    box.SetFreezeRotation(false);
    // The box may have fallen asleep while balanced on its edge, and a sleeping body would stay
    // there although it is now free to turn.
    box.WakeUp();
    testing_support::RunSeconds(world, 3.0);
    const float turn = glm::degrees(glm::angle(glm::inverse(tilt) * box.transform().rotation()));
    // From a tilt of 30 degrees the nearest face is 30 degrees away, so lying flat means a turn of
    // at least that; 20 leaves room.
    EXPECT_GT(turn, 20.0f) << "unfrozen, it topples onto a face";
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "and rests flat";
}

// The pusher goes from x = -3 to 1 in 120 frames and meets the crate at x = -1. The crate may be
// asleep by then, so the push also has to wake it. Two unit boxes in contact are 1 apart, and the
// check for 0.9 allows for slight overlap.
TEST_F(RigidBodyTest, KinematicBodyPushesDynamicOneAndIsNotPushed) {
    Floor();
    engine::RigidBody& pusher = Body("Pusher", {-3, 0.5f, 0}, glm::vec3(1.0f), 1.0f);
    pusher.SetKinematic(true);
    engine::RigidBody& crate = Body("Crate", {0, 0.5f, 0}, glm::vec3(1.0f), 1.0f);
    testing_support::RunSeconds(world, 1.0);  // let the crate settle (and sleep)
    glm::vec3 target = pusher.transform().position();
    for (int frame = 0; frame < 120; ++frame) {  // 2 units per second along +x
        target.x += 2.0f / 60.0f;
        pusher.transform().SetPosition(target);
        world.Frame(testing_support::kFrame);
        // Compared exactly and after each frame: the simulation must not write a position of its
        // own back to a kinematic body.
        ASSERT_EQ(pusher.transform().position(), target)
            << "the kinematic body stays where code puts it";
    }
    EXPECT_GT(crate.transform().position().x, target.x + 0.9f) << "the crate was pushed ahead";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f) << "no gravity on a kinematic body";
}

// The body first spends a second in the simulation as kinematic, so the change is made on a joined
// body, which has to take up gravity from then on.
TEST_F(RigidBodyTest, KinematicBodyHandedToSimulationFalls) {
    Floor();
    engine::RigidBody& body = Body("Body", {0, 5, 0});
    body.SetKinematic(true);
    testing_support::RunSeconds(world, 1.0);
    EXPECT_FLOAT_EQ(body.transform().position().y, 5.0f) << "kinematic: held in place";
    body.SetKinematic(false);
    testing_support::RunSeconds(world, 3.0);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f)
        << "handed over, it falls onto the floor";
}

TEST_F(RigidBodyTest, DragSlowsAsDocumented) {
    engine::RigidBody& body = Body("Body", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetDrag(5.0f);
    body.SetVelocity({10, 0, 0});
    RunSteps(1);
    // The divisor form gives 10 / 1.1 = 9.091, while taking off 5 x 0.02 of the speed would give
    // 9.0; the tolerance of 0.001 tells them apart.
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f) << "one step of drag 5";
}

}  // namespace
}  // namespace physics_test
