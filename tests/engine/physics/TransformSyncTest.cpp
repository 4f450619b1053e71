// Transform sync both ways: code moves reach the body, the simulation writes poses back without
// waking or teleporting anything, and the same inputs give the same results.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Random.h"

namespace physics_test {
namespace {

using TransformSyncTest = PhysicsScene;

// Each test places boxes, runs the world until they have settled, then changes something from code
// and checks poses, sleep state or the transform's version. RunPile stands apart from the shared
// scene: it builds a world of its own, drops twelve boxes, pushes them at random and returns their
// poses as plain numbers. The last test compares those numbers across runs. The sleep checks come
// before the change under test, since waking proves nothing about a body that was still awake.
TEST_F(TransformSyncTest, TeleportedBodyMovesAndWakes) {
    Floor();
    engine::RigidBody& box = Body("Box", {0, 0.5f, 0});
    testing_support::RunSeconds(world, 3.0);
    ASSERT_TRUE(box.IsSleeping()) << "settled before the teleport";
    box.transform().SetPosition({6, 3, -2});
    RunSteps(1);
    EXPECT_NEAR(box.position().x, 6.0f, 1e-4f) << "the body is where code put it";
    EXPECT_FALSE(box.IsSleeping()) << "a moved body wakes";
    testing_support::RunSeconds(world, 2.0);
    EXPECT_NEAR(box.transform().position().x, 6.0f, 1e-3f)
        << "the object stays where code put its body";
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f) << "and falls from there onto the floor";
}

TEST_F(TransformSyncTest, WriteBackLeavesSleepersAloneAndIsNoCodeMove) {
    Floor();
    engine::RigidBody& box = Body("Box", {0, 0.5f, 0});
    testing_support::RunSeconds(world, 3.0);
    ASSERT_TRUE(box.IsSleeping()) << "the box settles and sleeps on the floor";
    // Taken once the box sleeps. A rewrite with the same pose would not show in the position, but
    // it would in the version.
    const std::uint64_t version = box.transform().worldVersion();
    testing_support::RunSeconds(world, 1.0);
    EXPECT_EQ(box.transform().worldVersion(), version)
        << "a sleeping body's transform is not rewritten";
    EXPECT_TRUE(box.IsSleeping()) << "and nothing woke it";
}

TEST_F(TransformSyncTest, SleepingBodyWakesWhenTouchedOrWhenItsSupportGoes) {
    engine::SceneObject& floor = Floor();
    engine::RigidBody& lower = Body("Lower", {0, 0.5f, 0});
    testing_support::RunSeconds(world, 3.0);
    ASSERT_TRUE(lower.IsSleeping()) << "the lower box settles and sleeps on the floor";
    // The 0.3 offset still leaves the boxes overlapping in x. On top of the lower box the centre
    // rests near 1.5, on the floor near 0.5, so the 1.2 limit below tells the two apart.
    engine::RigidBody& dropped = Body("Dropped", {0.3f, 4, 0});
    testing_support::RunSeconds(world, 0.8);
    EXPECT_GT(dropped.transform().position().y, 1.2f) << "the dropped box lands on the lower one";
    testing_support::RunSeconds(world, 3.0);
    floor.SetActive(false);
    testing_support::RunSeconds(world, 1.0);
    EXPECT_LT(lower.transform().position().y, -2.0f) << "with its floor gone, a sleeper falls";
}

// Builds a small pile with seeded pushes and returns every body's final pose.
std::vector<float> RunPile(std::uint32_t seed) {
    engine::World world;
    engine::Physics::Install(world);
    // Positions and pushes draw from this one sequence, so seeding comes before the first draw,
    // and adding or reordering draws changes the whole run.
    engine::Random::Seed(seed);
    using random = engine::Random;
    auto& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    std::vector<engine::RigidBody*> bodies;
    for (int i = 0; i < 12; ++i) {
        auto& obj = world.CreateObject("Box");
        obj.transform().SetPosition(
            {random::Range(-2.0f, 2.0f), 1.0f + 1.2f * static_cast<float>(i), 0});
        obj.AddComponent<engine::BoxCollider>();
        bodies.push_back(&obj.AddComponent<engine::RigidBody>());
    }
    for (int frame = 0; frame < 180; ++frame) {
        if (frame % 20 == 0) {
            // The result indexes twelve bodies, so this relies on the integer range leaving out
            // its upper end.
            engine::RigidBody* b = bodies[static_cast<std::size_t>(random::Range(0, 12))];
            // Pushing 0.3 to the side of the body's position makes the box spin as well as move:
            // 200 upwards at that arm is a torque of 60 about z.
            b->AddForceAtPosition({random::Range(-300.0f, 300.0f), 200, 0},
                                  b->position() + glm::vec3(0.3f, 0, 0));
        }
        world.Frame(testing_support::kFrame);
    }
    std::vector<float> out;
    for (engine::RigidBody* b : bodies) {
        const glm::vec3 p = b->transform().position();
        const glm::quat q = b->transform().rotation();
        // Seven numbers per body, 84 in all, in order of creation, so equal indices in two runs
        // mean the same box.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameResults) {
    const std::vector<float> first = RunPile(7);
    EXPECT_EQ(first, RunPile(7)) << "bit for bit, on the fixed step";
    EXPECT_NE(first, RunPile(8)) << "and the inputs do matter";
}

}  // namespace
}  // namespace physics_test
