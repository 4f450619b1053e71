// The developer lab as its builder makes it: the grid around obstacles of every collider kind, a
// camera looking down that the pan and zoom keeps inside, units that walk to a press, and the
// wireframe meshes prepared when they start.
#include "app/scenes/LabScene.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/scenes/LabClicks.h"
#include "cubegame/effects/CameraPanZoomEdge.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/FrameDriver.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"
#include "utilities/algorithms/astarpathfinding/Unit.h"
#include "utilities/diagnostics/FPSDisplay.h"
#include "utilities/wireframe/Barycentric.h"

namespace {

namespace astar = Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding;
using testing_support::RunFrames;
using testing_support::RunSeconds;

// Width to height is 1.25, so the view reaches a quarter further sideways than it does up and
// down.
constexpr glm::vec2 kScreen{1280, 1024};

// Loads the lab afresh for each test and keeps pointers to its grid and main camera. Both belong
// to objects in the world, so they are valid only while that scene stays loaded.
class LabScene : public ::testing::Test {
protected:
    // The input reference is bound in the initialiser list, which works because the world is
    // declared above it and is therefore already built.
    LabScene() : input(engine::Input::Install(world)) {
        input.SetScreenSize(glm::ivec2(kScreen));
        // The pointer rests at (640, 512), the middle of the screen. Near an edge it would pan the
        // camera by itself and disturb the positions that the tests measure.
        input.QueuePointerMove(kScreen * 0.5f);  // away from the edge bands
        world.RegisterScene(app::kLabScene, app::BuildLabScene);
        world.LoadSceneNow(app::kLabScene);
        // Lets the scene's components start before the grid and the camera are picked up.
        RunFrames(world, 2);
        grid = world.FindObject("PathGrid")->GetComponent<astar::Grid>();
        camera = world.Service<engine::RenderScene>().mainCamera();
    }

    bool WalkableAt(glm::vec3 p) { return grid->GetNodeFromWorldPosition(p)->Walkable; }

    engine::World world;
    engine::Input& input;
    astar::Grid* grid = nullptr;
    engine::Camera* camera = nullptr;
};

// Each blocked point stands for a different collider shape, so a failure names the kind that the
// grid missed. The open points guard against the opposite error, a grid that blocks everything.
TEST_F(LabScene, EveryKindOfColliderBlocksTheGridWhereItStands) {
    ASSERT_NE(grid, nullptr) << "the lab has its path grid";
    EXPECT_EQ(grid->GridSize(), glm::ivec2(24, 20)) << "1-unit nodes over 24 x 20";
    const struct {
        const char* what;
        glm::vec3 at;
    } blocked[] = {{"a box wall", {-4, 0, 2.5f}},
                   {"the ball", {8.5f, 0, 5.5f}},
                   {"the log's end", {-2.6f, 0, 8}},
                   {"the wedge's mesh", {8, 0, -6}},
                   {"the block", {-8.5f, 0, -6}}};
    for (const auto& b : blocked)
        EXPECT_FALSE(WalkableAt(b.at)) << b.what;
    EXPECT_TRUE(WalkableAt({-10.5f, 0, -8.5f})) << "where a unit starts";
    EXPECT_TRUE(WalkableAt({0, 0, 0})) << "the open middle";
    EXPECT_TRUE(WalkableAt({4.5f, 0, 8})) << "clear of the log's round end";
}

TEST_F(LabScene, TheCameraLooksDownOrthographicallyAndStaysInside) {
    ASSERT_NE(camera, nullptr) << "the lab has a main camera";
    EXPECT_TRUE(camera->orthographic) << "the lab's camera is orthographic";
    // Both directions have length one, so the distance between them is zero only when they agree;
    // this avoids comparing the components exactly after a rotation.
    EXPECT_NEAR(glm::distance(camera->transform().forward(), glm::vec3(0, -1, 0)), 0.0f, 1e-5f)
        << "the camera looks straight down";
    const glm::vec3 middle = camera->WorldToScreenPoint({0, 0, 0}, kScreen);
    EXPECT_GT(camera->WorldToScreenPoint({5, 0, 0}, kScreen).x, middle.x) << "+x to the right";
    EXPECT_GT(camera->WorldToScreenPoint({0, 0, 5}, kScreen).y, middle.y) << "+z up the screen";
    auto* pan = camera->gameObject().GetComponent<cubegame::CameraPanZoomEdge>();
    ASSERT_NE(pan, nullptr) << "the lab's camera pans and zooms";
    // The view's edges where the camera stands now (the component's extents are measured before
    // each frame's push back).
    auto left = [&] {
        // orthographicSize is half the view's height, and multiplying by the aspect gives half its
        // width. With a size of 4 and an aspect of 1.25 the left edge lies 5 units left of the
        // camera.
        return camera->transform().localPosition().x - camera->orthographicSize * camera->aspect();
    };
    // The key counts as held until its release is queued, so three seconds of panning drive the
    // camera against the limit instead of merely towards it.
    input.QueueKey(engine::Key::A, true);
    RunSeconds(world, 3.0);
    EXPECT_NEAR(left(), pan->MinMaxExtentsX.x, 1e-3f) << "held left: stops at the world's edge";
    // Released before the zoom, so that the later checks see the effect of the scroll and not of
    // further panning.
    input.QueueKey(engine::Key::A, false);
    // Far more scroll than the zoom range needs, so the size ends on its upper limit and can be
    // compared exactly.
    input.QueueScroll(-30.0f);
    RunFrames(world, 2);
    EXPECT_EQ(camera->orthographicSize, pan->MinMaxY.y) << "zoomed out as far as it goes";
    // The view's vertical position is the camera's local y, although up the screen is +z in the
    // world, because the pan limits are compared in the camera's local space.
    const float y = camera->transform().localPosition().y;
    EXPECT_GE(y - camera->orthographicSize, pan->MinMaxExtentsY.x - 1e-3f)
        << "the view's bottom stays inside the world";
    EXPECT_LE(y + camera->orthographicSize, pan->MinMaxExtentsY.y + 1e-3f)
        << "the view's top stays inside the world";
    // The camera stood against the left limit before the zoom. Zooming out by 2 in half height
    // moves the left edge 2.5 units outwards, so this holds only if the camera was pushed back in.
    EXPECT_GE(left(), pan->MinMaxExtentsX.x - 1e-3f)
        << "the view's left stays inside the world after the zoom";
}

// Projects a ground point to the screen, presses there and expects the click to come back to the
// same ground point, so it checks the projection and its inverse together with the walking.
TEST_F(LabScene, UnitsWalkTowardsAPress) {
    const glm::vec3 target(6.5f, 0.0f, -1.5f);
    ASSERT_TRUE(WalkableAt(target)) << "the press's point is open ground";
    const glm::vec3 screen = camera->WorldToScreenPoint(target, kScreen);
    // Press and release are queued together before any frame runs, and must still count as exactly
    // one click.
    input.QueuePointerDown({screen.x, screen.y});
    input.QueuePointerUp({screen.x, screen.y});
    RunSeconds(world, 8.0);
    auto* clicks = world.FindObjectOfType<app::LabClicks>();
    ASSERT_NE(clicks, nullptr) << "the lab listens for presses";
    EXPECT_EQ(clicks->clicks(), 1) << "one press, one click";
    EXPECT_NEAR(glm::distance(clicks->lastTarget(), target), 0.0f, 1e-3f)
        << "the press's ground point";
    ASSERT_EQ(clicks->units.size(), 3u) << "the lab's three units";
    for (const auto& ref : clicks->units) {
        const astar::Unit& unit = *ref;
        ASSERT_FALSE(unit.path.empty()) << unit.gameObject().name() << " got a path";
        // Exact equality is intended: a finished unit stands on its last way point, not just close
        // to it.
        EXPECT_EQ(unit.transform().position(), unit.path.back())
            << unit.gameObject().name() << " walked it to its end";
        // The way points stop at the last turn, short of the end node itself.
        EXPECT_LT(glm::distance(unit.transform().position(), target), 3.0f)
            << unit.gameObject().name() << " is near the press";
    }
    EXPECT_FALSE(grid->Path.empty()) << "the last path is kept for the drawing";
}

// The wireframe needs the three corners of a triangle to be told apart by their vertex colours.
// One mesh comes from a mesh filter and one from a skinned renderer, so both kinds of holder are
// covered.
TEST_F(LabScene, WireframeMeshesCarryMarkersAndTheFrameRateShows) {
    const std::vector<engine::Mesh*> meshes = {world.FindObject("WireframeTilt/WireTorus")
                                                   ->GetComponent<engine::MeshFilter>()
                                                   ->sharedMesh.get(),
                                               world.FindObject("WireBall")
                                                   ->GetComponent<engine::SkinnedMeshRenderer>()
                                                   ->sharedMesh.get()};
    for (const engine::Mesh* mesh : meshes) {
        ASSERT_NE(mesh, nullptr) << "the wireframe object has its mesh";
        const std::vector<engine::Color32> colors = mesh->colors32();
        // Stops the test before the loop if there is not one colour for each vertex, because the
        // triangle indices below are used directly as indices into the colours.
        ASSERT_EQ(colors.size(), static_cast<std::size_t>(mesh->vertexCount())) << mesh->name;
        const std::vector<int> tris = mesh->triangles();
        // Written as i + 2 < size so that an empty list ends the loop at once; subtracting from an
        // unsigned size of zero would wrap round.
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const engine::Color32 a = colors[static_cast<std::size_t>(tris[i])];
            const engine::Color32 b = colors[static_cast<std::size_t>(tris[i + 1])];
            const engine::Color32 c = colors[static_cast<std::size_t>(tris[i + 2])];
            // All three pairs are compared, since a differing from b and b from c still allows a
            // and c to be equal.
            ASSERT_TRUE(!(a == b) && !(b == c) && !(a == c))
                << mesh->name << ": triangle at " << i << " has three different markers";
        }
    }
    EXPECT_NE(world.FindObjectOfType<Tavrin::Utilities::FPSDisplay>(), nullptr)
        << "the frame rate display is in the lab";
}

}  // namespace
