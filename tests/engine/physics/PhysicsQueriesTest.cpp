// Overlap queries: sphere and x-y circle tests against colliders of chosen layers.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/MathUtil.h"

namespace physics_test {
namespace {

// None of these tests runs a step: the queries answer from the colliders as they were placed or
// last moved by code.
class PhysicsQueriesTest : public PhysicsScene {
protected:
    // Along x the wall fills -0.5 to 0.5, the crate 4.5 to 5.5 and the zone -6 to -4. The test
    // cases are worked out from these faces, so moving or resizing a box means redoing their
    // numbers.
    PhysicsQueriesTest() {
        // A wall on layer 3 at x = 0 (1 thick), a body on layer 5 at x = 5, a trigger on layer 3.
        StaticBox("Wall", {0, 0, 0}, {1, 4, 4}).layer = 3;
        engine::RigidBody& crate = Body("Crate", {5, 0, 0});
        crate.SetUseGravity(false);
        crate.gameObject().layer = 5;
        StaticBox("Zone", {-5, 0, 0}, {2, 2, 2}, true).layer = 3;
    }
};

struct SphereCase {
    glm::vec3 centre;
    float radius;
    engine::LayerMask mask;
    bool expected;
    const char* why;
};

// The corner rows measure true distance to the box. From (1, 2.6, 2.6) the corner (0.5, 2, 2) is
// 0.98 away, beyond 0.5; from (0.8, 2.2, 2.2) it is 0.41 away, within it.
TEST_F(PhysicsQueriesTest, SphereRespectsLayersAndDistance) {
    const SphereCase cases[] = {
        {{1.4f, 0, 0}, 1.0f, engine::LayerBit(3), true, "reaches the wall's face at x = 0.5"},
        {{1.6f, 0, 0}, 1.0f, engine::LayerBit(3), false, "stops short of the wall"},
        {{1.4f, 0, 0}, 1.0f, engine::LayerBit(5), false, "the wall is not on layer 5"},
        {{4.0f, 0, 0}, 0.6f, engine::LayerBit(5), true, "touches the crate"},
        {{4.0f, 0, 0}, 0.6f, engine::LayerBit(3), false, "the crate is not on layer 3"},
        {{1.0f, 2.6f, 2.6f}, 0.5f, engine::LayerBit(3), false, "near the wall's corner, yet apart"},
        {{0.8f, 2.2f, 2.2f}, 0.5f, engine::LayerBit(3), true, "over the wall's corner"},
        {{-5, 0, 0}, 0.1f, engine::LayerBit(3), true, "inside the trigger"},
        {{2.5f, 0, 0}, 0.5f, engine::kAllLayers, false, "between wall and crate"},
    };
    for (const SphereCase& c : cases) {
        EXPECT_EQ(physics.CheckSphere(c.centre, c.radius, c.mask), c.expected)
            << "whether the sphere touches a collider: " << c.why;
    }
    // The same query as the row "inside the trigger", which hits by default.
    EXPECT_FALSE(
        physics.CheckSphere({-5, 0, 0}, 0.1f, engine::LayerBit(3), engine::QueryTriggers::Ignore))
        << "triggers can be left out";
    std::vector<engine::Collider*> hits;
    // Reaches from x = -0.5 to 5.5, so it meets the wall and the crate, while the zone ends at -4.
    // The count is returned and the colliders go into the list.
    EXPECT_EQ(physics.OverlapSphere({2.5f, 0, 0}, 3.0f, hits), 2) << "wall and crate";
    ASSERT_EQ(hits.size(), 2u) << "the overlap fills the list with both colliders";
    // The wall was created before the crate, so this order is not the order of creation.
    EXPECT_EQ(hits[0]->gameObject().name(), "Crate") << "in join order: bodies of a batch first";
    EXPECT_EQ(hits[1]->gameObject().name(), "Wall") << "the static wall comes after the body";
}

// The transform and the layer are both changed with no frame in between, so a query that relied on
// positions or layers stored at the last step would fail here.
TEST_F(PhysicsQueriesTest, QueriesSeeCodeMovesAtOnce) {
    engine::SceneObject* wall = world.FindObject("Wall");
    ASSERT_NE(wall, nullptr) << "the scene has its wall";
    wall->transform().SetPosition({10, 0, 0});
    EXPECT_FALSE(physics.CheckSphere({1.4f, 0, 0}, 1.0f)) << "the wall moved away before any step";
    EXPECT_TRUE(physics.CheckSphere({10, 0, 0}, 0.1f, engine::LayerBit(3)))
        << "the wall is found where code moved it";
    wall->layer = 7;
    EXPECT_FALSE(physics.CheckSphere({10, 0, 0}, 0.1f, engine::LayerBit(3))) << "layer read live";
}

// The point (1.2, 11.2) lies (2.4 - 1.414) / 1.414 = 0.70 from the diamond's edge, between the
// radii 0.3 and 0.8. The unturned square has a corner only 0.28 away, so the smaller circle would
// wrongly hit if the rotation were left out.
TEST_F(PhysicsQueriesTest, CircleInXYPlaneIgnoresDepth) {
    // A square rotated 45 degrees about z: its outline along z is a diamond of half-diagonal 1.414.
    engine::SceneObject& diamond = StaticBox("Diamond", {0, 10, 50}, {2, 2, 2});
    diamond.transform().SetRotation(engine::EulerToQuat({0, 0, 45}));
    diamond.layer = 4;
    const engine::LayerMask mask = engine::LayerBit(4);
    EXPECT_TRUE(physics.CheckCircle({0, 10}, 0.1f, mask)) << "inside the outline, whatever z";
    EXPECT_TRUE(physics.CheckCircle({1.7f, 10}, 0.3f, mask))
        << "reaches the diamond's tip at 1.414";
    EXPECT_FALSE(physics.CheckCircle({1.2f, 11.2f}, 0.3f, mask)) << "beside the diamond's edge";
    EXPECT_TRUE(physics.CheckCircle({1.2f, 11.2f}, 0.8f, mask))
        << "a larger circle reaches the edge";
    EXPECT_FALSE(physics.CheckCircle({0, 10}, 0.1f, engine::LayerBit(2))) << "other layers only";
    EXPECT_FALSE(physics.CheckSphere({0, 10, 0}, 0.1f, mask)) << "a sphere does care about depth";
}

}  // namespace
}  // namespace physics_test
