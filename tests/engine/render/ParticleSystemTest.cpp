/*
 * Runs particle bursts through simulated frames and checks their number, movement and end. The
 * fixture sets up one object at (2, 3, 4) with bursts of 12 particles that live 0.5 seconds; Play
 * adds a burst at once, and the frame helpers then move and age it.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"

namespace {

using testing_support::RunFrames;
using testing_support::RunSeconds;

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(7);
        obj.transform().SetLocalPosition({2, 3, 4});
        particles.burstCount = 12;
        particles.startLifetime = 0.5f;
        particles.startSpeed = 3.0f;
    }
    engine::World world;
    // Members are initialised in the order declared, so world has to stay above the two references
    // made from it.
    engine::SceneObject& obj = world.CreateObject("Burst");
    engine::ParticleSystem& particles = obj.AddComponent<engine::ParticleSystem>();
};

TEST_F(ParticleFixture, ABurstSpreadsFromTheObjectAndIsGoneAfterItsLife) {
    particles.Play();
    ASSERT_EQ(particles.particles().size(), 12u) << "one burst is burstCount particles";
    RunFrames(world, 6);
    float spread = 0.0f;
    for (const auto& p : particles.particles()) {
        spread += glm::distance(p.position, glm::vec3(2, 3, 4));
        EXPECT_LT(particles.ColorOf(p).a, 1.0f) << "particles fade as they age";
    }
    EXPECT_GT(spread / 12.0f, 0.05f) << "particles move out from where they burst";
    obj.transform().SetLocalPosition({50, 50, 50});
    RunFrames(world, 1);
    // The object is now about 81 units away, so particles that followed it would be far outside
    // the limit of 5.
    EXPECT_LT(glm::distance(particles.particles()[0].position, glm::vec3(2, 3, 4)), 5.0f)
        << "thrown particles stay in world space when the object moves";
    RunSeconds(world, 0.6);
    EXPECT_FALSE(particles.isPlaying()) << "every particle has lived its life";
}

TEST_F(ParticleFixture, StopEndsTheEffectAndBurstsAddUp) {
    particles.Play();
    particles.Play();
    EXPECT_EQ(particles.particles().size(), 24u) << "a second burst adds to the first";
    particles.Stop();
    EXPECT_FALSE(particles.isPlaying()) << "Stop removes every particle";
}

TEST_F(ParticleFixture, AnInactiveEffectHoldsStill) {
    particles.Play();
    obj.SetActive(false);
    // Twice the lifetime, so a system that still simulated would have no particles left.
    RunSeconds(world, 1.0);
    EXPECT_EQ(particles.particles().size(), 12u) << "an inactive system does not simulate";
}

}  // namespace
