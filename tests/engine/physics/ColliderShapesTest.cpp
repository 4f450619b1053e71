// Sphere, capsule and mesh colliders: their exact overlap tests in 3D and in the x-y plane, with
// the object's scale and turn, and their shapes in the simulation (they carry bodies, stop them
// and report triggers as boxes do).
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

namespace physics_test {
namespace {

// Both queries run at the same centre; the circle query drops z. A row where the two answers
// differ is one where depth alone decides: for the ball centred at z = 9 with radius 1.5, a query
// of 0.4 at z = 7 is 2 away and reaches only 1.9, yet its circle lies right over the outline.
struct QueryCase {
    glm::vec3 centre;
    float radius;
    bool sphere;  // expected answer of the sphere query there
    bool circle;  // expected answer of the x-y circle query there
    const char* why;
};

// Each test gives its shape a layer and queries through that layer's mask. The query tests run no
// step, so their answers come from the colliders as they were just set up; the two tests about
// bodies and triggers run the simulation instead.
class ColliderShapes : public PhysicsScene {
protected:
    engine::SceneObject& At(const std::string& name, glm::vec3 position, int layer) {
        engine::SceneObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(position);
        obj.layer = layer;
        return obj;
    }

    // The array reference fixes the table at 8 rows: a longer one does not compile. A table
    // declared with 8 but filled with fewer leaves zeroed rows, which are still run as queries
    // with radius 0 and expect false twice.
    void Check(const QueryCase (&cases)[8], int layer, const char* shape) {
        const engine::LayerMask mask = engine::LayerBit(layer);
        for (const QueryCase& c : cases) {
            EXPECT_EQ(physics.CheckSphere(c.centre, c.radius, mask), c.sphere)
                << shape << " sphere query: " << c.why;
            EXPECT_EQ(physics.CheckCircle({c.centre.x, c.centre.y}, c.radius, mask), c.circle)
                << shape << " circle query: " << c.why;
        }
    }

    // A closed box of 2 x 2 x 2 about the origin, as triangles.
    static std::shared_ptr<engine::Mesh> ClosedBox() {
        return engine::PrimitiveMeshes::Box({2, 2, 2});
    }
};

// The radius is 0.5 x 3 = 1.5 on each axis, although only y is stretched. The centre offset is
// scaled per axis, so z stays at 10 - 1 = 9. The row at (1.2, 1.2) shows the ball is round: it
// lies 1.70 away, within 1.5 + 0.3, which an ellipsoid 0.5 wide in x would not reach.
TEST_F(ColliderShapes, SphereStretchesWithTheLargestScale) {
    engine::SceneObject& ball = At("Ball", {0, 0, 10}, 2);
    ball.transform().SetLocalScale({1, 3, 1});
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetCenter({0, 0, -1});  // one local unit towards the viewer
    EXPECT_FLOAT_EQ(sphere.WorldRadius(), 1.5f) << "a ball stays round: the largest scale counts";
    const QueryCase cases[8] = {
        {{0, 0, 10}, 0.1f, true, true, "inside, beside its centre"},
        {{0, 2.0f, 10}, 0.4f, false, false, "just out of reach above"},
        {{0, 2.0f, 9}, 0.6f, true, true, "reaching 1.5 + 0.6 from the centre"},
        {{0, 0, 7.0f}, 0.4f, false, true, "in front of it: the outline along z still covers"},
        {{0, 0, 7.0f}, 0.6f, true, true, "the offset puts the centre at z = 9"},
        {{1.2f, 1.2f, 9}, 0.3f, true, true, "diagonally near"},
        {{1.3f, 1.3f, 40}, 0.5f, false, true, "far behind but over the outline's edge"},
        {{3, 0, 10}, 1.0f, false, false, "beside it"},
    };
    Check(cases, 2, "sphere");
}

// The height counts both caps, so the straight part runs 6 / 2 - 0.5 = 2.5 to each side and the
// tips lie at 3. The first half checks the turn, the second the scale on the same object, which is
// still turned by 90 degrees.
TEST_F(ColliderShapes, CapsuleLiesAlongItsAxisTurnedWithItsObject) {
    // Along local x, 6 long with radius 0.5; turned 90 degrees about z it stands along world y.
    engine::SceneObject& log = At("Log", {0, 0, 0}, 3);
    log.transform().SetRotation(engine::EulerToQuat({0, 0, 90}));
    auto& capsule = log.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(6.0f);
    glm::vec3 a, b;
    // The order of the ends matters here: the first is the one on the negative local axis. Local
    // -x turns into world -y, so a is at y = -2.5 and b at y = 2.5.
    capsule.WorldSegment(a, b);
    EXPECT_NEAR(glm::distance(a, glm::vec3(0, -2.5f, 0)), 0.0f, 1e-5f) << "straight part: 6 - 2r";
    EXPECT_NEAR(glm::distance(b, glm::vec3(0, 2.5f, 0)), 0.0f, 1e-5f)
        << "the other end of the straight part";
    // The fourth row tells a cap from a flat end: (0.45, 2.95) is inside a cylinder of radius 0.5
    // ending at 3, but 0.64 from the segment's end at 2.5, beyond 0.5 + 0.1.
    const QueryCase cases[8] = {
        {{0, 2.9f, 0}, 0.05f, true, true, "inside the top cap"},
        {{0, 3.2f, 0}, 0.1f, false, false, "above the top cap"},
        {{0, 3.2f, 0}, 0.25f, true, true, "reaching the cap's tip at 3"},
        {{0.45f, 2.95f, 0}, 0.1f, false, false, "beside the cap's round: not a cylinder"},
        {{0.9f, 0, 0}, 0.3f, false, false, "beside the middle"},
        {{0.9f, 0, 0}, 0.45f, true, true, "reaching the side"},
        {{0, 0, 5}, 0.3f, false, true, "in front: only the outline along z touches"},
        {{2.9f, 0, 0}, 0.5f, false, false, "where it lay before it was turned"},
    };
    Check(cases, 3, "capsule");

    // For a capsule along x the cross axes are y and z, so the radius becomes 0.5 x 2 = 1. The
    // length follows x, whose scale is 1, so the whole stays 6 long and the straight half shrinks
    // from 2.5 to 3 - 1 = 2. Local y lies along world x after the turn, which is why the thickness
    // is probed at x = 1.05.
    log.transform().SetLocalScale({1, 2, 1});  // the radius follows the larger cross scale
    EXPECT_FLOAT_EQ(capsule.WorldRadius(), 1.0f)
        << "the world radius of a capsule scaled twice across";
    EXPECT_TRUE(physics.CheckSphere({1.05f, 0, 0}, 0.1f, engine::LayerBit(3)))
        << "twice as thick once scaled";
    EXPECT_TRUE(physics.CheckSphere({0, 2.9f, 0}, 0.05f, engine::LayerBit(3)))
        << "the height did not grow: the cap still ends at 3";
    EXPECT_FALSE(physics.CheckSphere({0, 3.2f, 0}, 0.1f, engine::LayerBit(3)))
        << "the scaled capsule still ends at 3";
}

// One collider is queried first as bare triangles, then as a hull. The faces are 1 from the
// middle, so a ball of 0.5 there touches nothing until the mesh is convex. The corner (1, 1, 1) is
// 0.3 x sqrt 3 = 0.52 from (1.3, 1.3, 1.3), between the two radii tried.
TEST_F(ColliderShapes, MeshIsItsTrianglesOrWhenConvexItsSolidHull) {
    engine::SceneObject& shell = At("Shell", {0, 0, 0}, 4);
    auto& open = shell.AddComponent<engine::MeshCollider>();
    open.SetSharedMesh(ClosedBox());
    const engine::LayerMask mask = engine::LayerBit(4);
    EXPECT_FALSE(physics.CheckSphere({0, 0, 0}, 0.5f, mask))
        << "triangles have no inside: a ball in the middle touches none";
    EXPECT_TRUE(physics.CheckSphere({0, 0.7f, 0}, 0.5f, mask)) << "reaches the top face";
    EXPECT_TRUE(physics.CheckSphere({1.3f, 1.3f, 1.3f}, 0.6f, mask)) << "reaches a corner";
    EXPECT_FALSE(physics.CheckSphere({1.3f, 1.3f, 1.3f}, 0.5f, mask)) << "short of the corner";
    EXPECT_TRUE(physics.CheckCircle({0.2f, 0.2f}, 0.1f, mask))
        << "seen along z the front face covers the middle";

    // Switches the collider in place with its mesh kept; the next queries must see the hull
    // without a step in between.
    open.SetConvex(true);
    EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 0.5f, mask)) << "the hull is solid";
    // The nearest faces are 0.1 away and the ball is only 0.01 in radius, so a hit can come from
    // the solid inside alone, not from a face.
    EXPECT_TRUE(physics.CheckSphere({0.9f, -0.9f, 0.9f}, 0.01f, mask)) << "inside near a corner";

    // A wedge: its outline seen along z is a right triangle with legs 4 (x) and 3 (y).
    auto wedge = std::make_shared<engine::Mesh>("Wedge");
    wedge->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 1}, {4, 0, 1}, {0, 3, 1}});
    // Eight triangles close the wedge: one for each of the two ends, then two for each of the
    // three sides. The indices refer to the vertices set just before, 0 to 2 at z = 0 and 3 to 5
    // at z = 1.
    wedge->SetTriangles({0, 1, 2, 3, 5, 4, 0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 3, 2, 3, 0},
                        0);
    // Scaled by 2 and moved to x = 20, the outline has its corners at (20, 0), (28, 0) and (20,
    // 6). The long side is 3(x - 20) + 4y = 24, so (26, 2.5) lies (18 + 10 - 24) / 5 = 0.8 outside
    // it, between the radii 0.5 and 0.85.
    engine::SceneObject& ramp = At("Ramp", {20, 0, 0}, 5);
    ramp.transform().SetLocalScale({2, 2, 2});
    ramp.AddComponent<engine::MeshCollider>().SetSharedMesh(wedge);
    const engine::LayerMask rampMask = engine::LayerBit(5);
    EXPECT_TRUE(physics.CheckCircle({21, 1}, 0.1f, rampMask)) << "inside the triangle, scaled 2";
    EXPECT_FALSE(physics.CheckCircle({26, 2.5f}, 0.5f, rampMask)) << "beyond the long side";
    EXPECT_TRUE(physics.CheckCircle({26, 2.5f}, 0.85f, rampMask))
        << "the long side lies 0.8 from (26, 2.5) once scaled";
    // The point (1, 1) is inside the mesh's own triangle, so a query that left out the object's
    // position would hit here.
    EXPECT_FALSE(physics.CheckCircle({1, 1}, 0.1f, rampMask)) << "where it would be unmoved";
}

// The ground has a collider but no body, so it stays put while the ball and the log fall on it.
// Rest heights give away the shape used: the ball's is its radius 0.25 x 2 = 0.5.
TEST_F(ColliderShapes, ShapesCarryAndStopBodies) {
    // A floor given as a mesh, a ball and a lying log falling onto it.
    auto floor = std::make_shared<engine::Mesh>("Floor");
    floor->SetVertices({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}});
    floor->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    engine::SceneObject& ground = world.CreateObject("Ground");
    auto& floorCollider = ground.AddComponent<engine::MeshCollider>();
    floorCollider.SetSharedMesh(floor);

    engine::SceneObject& ballObj = world.CreateObject("Ball");
    ballObj.transform().SetPosition({-3, 2, 0});
    ballObj.transform().SetLocalScale(glm::vec3(2.0f));
    ballObj.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    auto& ball = ballObj.AddComponent<engine::RigidBody>();

    engine::SceneObject& logObj = world.CreateObject("Log");
    logObj.transform().SetPosition({3, 2, 0});
    auto& capsule = logObj.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(2);
    capsule.SetRadius(0.4f);
    capsule.SetHeight(3.0f);
    auto& log = logObj.AddComponent<engine::RigidBody>();
    // Keeps the log's axis along z, so its rest height is the radius 0.4; standing on a cap it
    // would be half the height, 1.5.
    log.SetFreezeRotation(true);

    testing_support::RunSeconds(world, 3.0);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "rests on its scaled radius";
    EXPECT_NEAR(log.transform().position().y, 0.4f, 0.05f) << "lies on its side";

    // A new mesh for the floor, one unit higher: the collider takes it while joined.
    auto raised = std::make_shared<engine::Mesh>(*floor);
    // Only the vertices change: the copy keeps the triangles, whose indices 0 to 3 still fit the
    // four new points.
    raised->SetVertices({{-20, 1, -20}, {-20, 1, 20}, {20, 1, 20}, {20, 1, -20}});
    floorCollider.SetSharedMesh(raised);
    // The ball rested at 0.5, which is below the new floor at 1, so it has to be lifted before it
    // can land on top, at 1 + 0.5.
    ball.transform().SetPosition({-3, 3, 0});
    testing_support::RunSeconds(world, 3.0);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f) << "rests on the new floor";
}

// The box's front face meets the ball when its centre is at x = -2 and its back face leaves at x =
// 2, about 0.7 and 1.3 seconds into the run, so both events fall inside the 2 seconds.
TEST_F(ColliderShapes, SphereTriggerHearsABodyPassThrough) {
    engine::SceneObject& zoneObj = world.CreateObject("Zone");
    zoneObj.transform().SetPosition({0, 5, 0});
    auto& zoneShape = zoneObj.AddComponent<engine::SphereCollider>();
    zoneShape.SetRadius(1.5f);
    zoneShape.SetTrigger(true);
    auto& zone = zoneObj.AddComponent<EventLog>();
    engine::RigidBody& box = Body("Box", {-6, 5, 0});
    box.SetUseGravity(false);
    box.SetVelocity({6, 0, 0});
    testing_support::RunSeconds(world, 2.0);
    EXPECT_EQ(zone.Count("enter"), 1) << "in once";
    EXPECT_EQ(zone.Count("exit"), 1) << "out once";

    // Along the ball's top edge: the boxes' bounds overlap, the shapes never do (1.70 > 1.5).
    engine::RigidBody& passer = Body("Passer", {-6, 6.8f, 1.6f});
    passer.SetUseGravity(false);
    passer.SetVelocity({6, 0, 0});
    testing_support::RunSeconds(world, 2.0);
    // The count runs on from the first body, so 1 here means that the passer added nothing.
    EXPECT_EQ(zone.Count("enter"), 1)
        << "passing by within the ball's bounding box is not coming in";
}

}  // namespace
}  // namespace physics_test
