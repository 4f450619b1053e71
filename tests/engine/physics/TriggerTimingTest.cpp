// Trigger entries and exits come in the very step in which the shapes start and stop overlapping,
// whatever the speed: a thin band across the way (as the cube game's end line is) crossed by a box.
#include <cmath>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

struct Crossing {
    const char* name;
    glm::vec3 velocity;
    bool kinematic;  // moved by code instead of simulated
};

std::ostream& operator<<(std::ostream& os, const Crossing& c) {
    return os << c.name;
}

// A band 12 wide, 4 high and 0.5 deep at z = 5; the crossing box is 2.5 wide.
constexpr glm::vec3 kBandCentre{0.0f, 2.0f, 5.0f};
constexpr glm::vec3 kBandSize{12.0f, 4.0f, 0.5f};
constexpr float kBox = 2.5f;

// Whether an axis-aligned box of side kBox at p overlaps the band (the box never turns here).
bool OverlapsBand(const glm::vec3& p) {
    const glm::vec3 reach = kBandSize * 0.5f + glm::vec3(kBox * 0.5f);
    const glm::vec3 d = glm::abs(p - kBandCentre);
    return d.x < reach.x && d.y < reach.y && d.z < reach.z;
}

class TriggerTimingTest : public PhysicsScene, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TriggerTimingTest, EnterAndExitComeInTheStepTheOverlapBeginsAndEnds) {
    const Crossing& c = GetParam();
    engine::SceneObject& bandObject = StaticBox("Band", kBandCentre, kBandSize, true);
    auto& band = bandObject.AddComponent<EventLog>();
    // Start well before the band, on the line of travel, so that it crosses the band whole.
    const glm::vec3 dir = glm::normalize(c.velocity);
    const glm::vec3 start = kBandCentre - dir * 6.0f;
    engine::RigidBody& box = Body("Box", start, glm::vec3(kBox));
    box.SetUseGravity(false);
    box.SetFreezeRotation(true);
    if (c.kinematic) {
        box.SetKinematic(true);
    } else {
        box.SetVelocity(c.velocity);
    }

    std::optional<std::int64_t> geometricEnter;
    std::optional<std::int64_t> geometricExit;
    glm::vec3 p = start;
    const float dt = world.time().fixedDeltaTime;
    while (!geometricExit && physics.stepCount() < 2000) {
        if (c.kinematic) {
            p += c.velocity * dt;
            box.transform().SetPosition(p);
        }
        RunSteps(1);
        const bool overlaps = OverlapsBand(box.transform().position());
        if (overlaps && !geometricEnter) geometricEnter = physics.stepCount();
        if (!overlaps && geometricEnter) geometricExit = physics.stepCount();
    }
    ASSERT_TRUE(geometricEnter && geometricExit) << "the box crosses the band";
    RunSteps(20);  // a late event would show up now

    ASSERT_EQ(band.Count("enter"), 1) << "one entry";
    ASSERT_EQ(band.Count("exit"), 1) << "one exit";
    ASSERT_EQ(band.heard[0].what, "enter");
    EXPECT_EQ(band.heard[0].step, *geometricEnter)
        << "the entry comes in the step whose poses first overlap";
    EXPECT_EQ(band.heard[1].step, *geometricExit)
        << "the exit comes in the step whose poses first stop overlapping (exit at step "
        << band.heard[1].step << ", geometrically " << *geometricExit << ")";
}

// A trigger carried by a body (a wide sensing box around a small solid one) meets a post at its
// side: the post is reported in the step in which the body's new pose brings the trigger onto it.
using CarriedTriggerTest = PhysicsScene;

TEST_F(CarriedTriggerTest, ReportsWallsOnTheCarriersPoseAfterTheStep) {
    StaticBox("Post", {0, 5, 2}, glm::vec3(1.0f));
    engine::RigidBody& carrier = Body("Carrier", {-6, 5, 0});
    auto& sensor = carrier.gameObject().AddComponent<engine::BoxCollider>();
    sensor.SetSize({1, 1, 6});  // reaches z 3 on either side: over the post, the solid part not
    sensor.SetTrigger(true);
    auto& log = carrier.gameObject().AddComponent<EventLog>();
    carrier.SetUseGravity(false);
    carrier.SetFreezeRotation(true);
    carrier.SetVelocity({13, 0, 0});
    std::optional<std::int64_t> geometricEnter;
    while (!geometricEnter && physics.stepCount() < 500) {
        RunSteps(1);
        if (std::fabs(carrier.transform().position().x) < 1.0f)
            geometricEnter = physics.stepCount();
    }
    ASSERT_TRUE(geometricEnter) << "the carrier passes the post";
    RunSteps(5);
    ASSERT_GE(log.Count("enter"), 1) << "the carried trigger meets the post";
    EXPECT_EQ(log.heard[0].other, "Post");
    EXPECT_EQ(log.heard[0].step, *geometricEnter) << "on the carrier's pose after the step";
    EXPECT_EQ(log.Count("collision"), 0) << "the solid part passes the post by";
}

// Nothing moves while a body sleeps inside a still trigger, so nothing is tested again; moving the
// trigger off the sleeper by code is an exit in that very step, and moving it back an entry.
using SleepingInTriggerTest = PhysicsScene;

TEST_F(SleepingInTriggerTest, ATriggerMovedOffASleeperReportsTheExitInThatStep) {
    Floor();
    engine::SceneObject& zoneObject = StaticBox("Zone", {0, 1, 0}, {4, 2, 4}, true);
    auto& zone = zoneObject.AddComponent<EventLog>();
    engine::RigidBody& sleeper = Body("Sleeper", {0, 0.5f, 0});
    testing_support::RunSeconds(world, 4.0);
    ASSERT_TRUE(sleeper.IsSleeping()) << "the body has come to rest inside";
    ASSERT_EQ(zone.Count("enter"), 1);
    zoneObject.transform().SetPosition({10, 1, 0});
    const std::int64_t moved = physics.stepCount() + 1;
    RunSteps(3);
    ASSERT_EQ(zone.Count("exit"), 1) << "the trigger left the sleeper";
    EXPECT_EQ(zone.heard.back().step, moved) << "in the step that moved it";
    EXPECT_TRUE(sleeper.IsSleeping()) << "a trigger wakes nothing";
    zoneObject.transform().SetPosition({0.5f, 1, 0});
    const std::int64_t back = physics.stepCount() + 1;
    RunSteps(3);
    ASSERT_EQ(zone.Count("enter"), 2) << "back over the sleeper";
    EXPECT_EQ(zone.heard.back().step, back);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, TriggerTimingTest,
    ::testing::Values(Crossing{"Slow", {0, 0, 2}, false}, Crossing{"Brisk", {0, 0, 10}, false},
                      Crossing{"Shot", {0, 0, 30}, false}, Crossing{"Fast", {0, 0, 55}, false},
                      Crossing{"Slanted", {4, 0, 18}, false},
                      Crossing{"Backwards", {0, 0, -24}, false},
                      Crossing{"KinematicShot", {0, 0, 30}, true},
                      Crossing{"KinematicSlow", {0, 0, 3}, true}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
