// Trigger entries and exits come in the very step in which the shapes start and stop overlapping,
// whatever the speed: a thin band across the way (as the cube game's end line is) crossed by a box.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

struct Crossing {
    const char* name;
    glm::vec3 velocity;
    bool kinematic;  // moved by code instead of simulated
    float yaw;       // degrees about y, so that a corner or an edge leads
    bool twoPart;    // a second box 4.2 further along the body's z: in, out, in and out again
};

std::ostream& operator<<(std::ostream& os, const Crossing& c) {
    return os << c.name;
}

// A band 12 wide, 4 high and 0.5 deep at z = 5; the crossing boxes are 2.5 wide.
constexpr glm::vec3 kBandCentre{0.0f, 2.0f, 5.0f};
constexpr glm::vec3 kBandSize{12.0f, 4.0f, 0.5f};
constexpr float kBox = 2.5f;
constexpr glm::vec3 kSecondPart{0.0f, 0.0f, 4.2f};

// Whether a box of side kBox at p, turned by yaw about y, overlaps the band. The band is far wider
// than the box, so they overlap exactly when their extents overlap along each world axis.
bool PartOverlapsBand(const glm::vec3& p, float yaw) {
    const float turned = kBox * 0.5f * (std::fabs(std::cos(yaw)) + std::fabs(std::sin(yaw)));
    const glm::vec3 reach = kBandSize * 0.5f + glm::vec3(turned, kBox * 0.5f, turned);
    const glm::vec3 d = glm::abs(p - kBandCentre);
    return d.x < reach.x && d.y < reach.y && d.z < reach.z;
}

struct Transition {
    std::string what;  // "enter" or "exit"
    std::int64_t step;
    bool operator==(const Transition&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Transition& t) {
    return os << t.what << "@" << t.step;
}

class TriggerTimingTest : public PhysicsScene, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TriggerTimingTest, EnterAndExitComeInTheStepTheOverlapBeginsAndEnds) {
    const Crossing& c = GetParam();
    engine::SceneObject& bandObject = StaticBox("Band", kBandCentre, kBandSize, true);
    auto& band = bandObject.AddComponent<EventLog>();
    // Start well before the band, on the line of travel, so that the body crosses it whole.
    const glm::vec3 dir = glm::normalize(c.velocity);
    const glm::vec3 start = kBandCentre - dir * 10.0f;
    const float yaw = glm::radians(c.yaw);
    const glm::quat turn = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    engine::RigidBody& body = Body("Body", start, glm::vec3(kBox));
    body.transform().SetRotation(turn);
    if (c.twoPart) {
        auto& second = body.gameObject().AddComponent<engine::BoxCollider>();
        second.SetSize(glm::vec3(kBox));
        second.SetCenter(kSecondPart);
    }
    body.SetUseGravity(false);
    body.SetFreezeRotation(true);
    if (c.kinematic) {
        body.SetKinematic(true);
    } else {
        body.SetVelocity(c.velocity);
    }

    // What the geometry says, step by step, on the poses each step leaves.
    std::vector<Transition> geometric;
    bool inside = false;
    glm::vec3 p = start;
    const float dt = world.time().fixedDeltaTime;
    const int steps = static_cast<int>(std::ceil(20.0f / (glm::length(c.velocity) * dt)));
    for (int i = 0; i < steps; ++i) {
        if (c.kinematic) {
            p += c.velocity * dt;
            body.transform().SetPosition(p);
        }
        RunSteps(1);
        const glm::vec3 at = body.transform().position();
        const bool overlaps = PartOverlapsBand(at, yaw) ||
                              (c.twoPart && PartOverlapsBand(at + turn * kSecondPart, yaw));
        if (overlaps != inside)
            geometric.push_back({overlaps ? "enter" : "exit", physics.stepCount()});
        inside = overlaps;
    }
    ASSERT_FALSE(inside) << "the body has crossed the band";
    ASSERT_EQ(geometric.size(), c.twoPart ? 4u : 2u) << "each part in and out once";

    std::vector<Transition> heard;
    for (const Heard& h : band.heard)
        heard.push_back({h.what, h.step});
    EXPECT_EQ(heard, geometric)
        << "each entry and exit comes in the step whose poses first overlap or first part";
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, TriggerTimingTest,
    ::testing::Values(Crossing{"Slow", {0, 0, 2}, false, 0, false},
                      Crossing{"Brisk", {0, 0, 10}, false, 0, false},
                      Crossing{"Shot", {0, 0, 30}, false, 0, false},
                      Crossing{"Fast", {0, 0, 55}, false, 0, false},
                      Crossing{"Slanted", {4, 0, 18}, false, 0, false},
                      Crossing{"Backwards", {0, 0, -24}, false, 0, false},
                      Crossing{"CornerFirst", {0, 0, 20}, false, 45, false},
                      Crossing{"Turned", {0, 0, 13}, false, 30, false},
                      Crossing{"KinematicShot", {0, 0, 30}, true, 0, false},
                      Crossing{"KinematicSlowTurned", {0, 0, 3}, true, 45, false},
                      Crossing{"TwoParts", {0, 0, 16}, false, 0, true},
                      Crossing{"TwoPartsTurnedBackwards", {0, 0, -22}, false, 20, true}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(log.heard[0].other, "Post") << "the carried trigger names the post it met";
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
    ASSERT_EQ(zone.Count("enter"), 1) << "the sleeper entered once";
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
    EXPECT_EQ(zone.heard.back().step, back) << "the entry comes in the step that moved it back";
}

}  // namespace
}  // namespace physics_test
