/*
 * Assembles the lab from helpers that each build one part: camera, obstacles, path grid, walking
 * units and wireframe meshes. The parts meet through a few shared things: the obstacles carry the
 * layer that the grid is told to treat as unwalkable, and the units built here are handed to
 * LabClicks, which sends them to each press. The order in BuildLabScene matters: services first,
 * then the obstacles, then the grid, then the units that walk on it.
 */
#include "app/scenes/LabScene.h"

#include <memory>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/scenes/LabClicks.h"
#include "app/scenes/LabPathLine.h"
#include "cubegame/effects/CameraPanZoomEdge.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Routines.h"
#include "engine/ui/UiSystem.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"
#include "utilities/algorithms/astarpathfinding/GridGizmos.h"
#include "utilities/algorithms/astarpathfinding/PathFinding.h"
#include "utilities/algorithms/astarpathfinding/PathRequestManager.h"
#include "utilities/algorithms/astarpathfinding/Unit.h"
#include "utilities/diagnostics/FPSDisplay.h"
#include "utilities/wireframe/Barycentric.h"
#include "utilities/wireframe/Rotate.h"

namespace app {
namespace {

namespace astar = Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding;
namespace wire = Tavrin::Utilities::WireFrame;

const glm::vec4 kObstacleColor{0.55f, 0.36f, 0.36f, 1.0f};

// Makes a bare object on the unwalkable layer. The caller adds the collider and the look, so an
// obstacle left without a collider would be drawn at most, with no shape for a physics query to
// find.
engine::SceneObject& Obstacle(engine::World& world, const std::string& name, glm::vec3 position) {
    engine::SceneObject& obj = world.CreateObject(name);
    obj.transform().SetPosition(position);
    obj.layer = kLabUnwalkableLayer;
    return obj;
}

// Gives an object its mesh and colour. The mesh may be shared, as the three unit bodies do.
void Shows(engine::SceneObject& obj, std::shared_ptr<engine::Mesh> mesh, glm::vec4 color) {
    obj.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    obj.AddComponent<engine::MeshRenderer>().color = color;
}

// A wedge standing on the ground: a right triangle of legs `a` (x) and `b` (z) about its centroid,
// one unit high, each face with vertices of its own and an outward normal, so that it is lit flat.
std::shared_ptr<engine::Mesh> WedgeMesh(float a, float b) {
    // For legs 5 and 4 this is (1.67, 0.5, 1.33). The height of 0.5 serves only the outward test
    // below; the vertices are shifted in x and z alone, so the wedge keeps its foot at y = 0.
    const glm::vec3 centroid(a / 3.0f, 0.5f, b / 3.0f);
    const glm::vec3 p[6] = {{0, 0, 0}, {a, 0, 0}, {0, 0, b}, {0, 1, 0}, {a, 1, 0}, {0, 1, b}};
    // Corners 0 to 2 are the lower triangle and 3 to 5 the same corners one unit up. Two triangles
    // and three quads give 18 vertices and 8 triangles.
    const std::vector<std::vector<int>> faces = {
        {0, 2, 1}, {3, 4, 5}, {0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
    std::vector<glm::vec3> positions, normals;
    std::vector<int> tris;
    for (const std::vector<int>& f : faces) {
        const int first = static_cast<int>(positions.size());
        glm::vec3 n = glm::normalize(glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]));
        // Turns a normal that points towards the centroid. For the underside the cross product
        // points up and the dot product is -0.5, so it becomes (0, -1, 0). Only the normal is
        // turned, not the winding, which runs the same way round on all five faces; a new face
        // must be listed to match.
        if (glm::dot(n, p[f[0]] - centroid) < 0.0f) n = -n;
        for (int corner : f) {
            positions.push_back(p[corner] - glm::vec3(centroid.x, 0.0f, centroid.z));
            normals.push_back(n);
        }
        // Splits the face into a fan from its first corner: a quad gives (0, 1, 2) and (0, 2, 3),
        // counted from first.
        for (std::size_t k = 1; k + 1 < f.size(); ++k)
            tris.insert(tris.end(),
                        {first, first + static_cast<int>(k), first + static_cast<int>(k) + 1});
    }
    auto mesh = std::make_shared<engine::Mesh>("Wedge");
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(tris), 0);
    return mesh;
}

void BuildObstacles(engine::World& world) {
    struct Wall {
        const char* name;
        glm::vec3 position, size;
    };
    // WallWest runs from z = -4 to 9 and WallEast from z = -9 to 4, so their wide gaps lie at
    // opposite ends and a way through both has to bend.
    const Wall walls[] = {{"WallWest", {-4.0f, 0.5f, 2.5f}, {1.0f, 1.0f, 13.0f}},
                          {"WallEast", {4.0f, 0.5f, -2.5f}, {1.0f, 1.0f, 13.0f}},
                          {"Block", {-8.5f, 0.5f, -6.0f}, {3.0f, 1.0f, 3.0f}}};
    for (const Wall& w : walls) {
        engine::SceneObject& obj = Obstacle(world, w.name, w.position);
        // The size is given once, as the object's scale; the collider and the renderer get none of
        // their own.
        obj.transform().SetLocalScale(w.size);
        obj.AddComponent<engine::BoxCollider>();
        obj.AddComponent<engine::MeshRenderer>().color = kObstacleColor;
    }
    engine::SceneObject& boulder = Obstacle(world, "Boulder", {8.5f, 0.5f, 5.5f});
    // The radius is written twice, here and for the mesh: change both, or what is drawn no longer
    // matches what blocks.
    boulder.AddComponent<engine::SphereCollider>().SetRadius(1.6f);
    Shows(boulder, engine::PrimitiveMeshes::Sphere(1.6f), kObstacleColor);

    engine::SceneObject& log = Obstacle(world, "Log", {0.0f, 0.5f, 8.0f});
    auto& capsule = log.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.6f);
    capsule.SetHeight(6.0f);
    capsule.SetDirection(0);
    // The mesh runs along y: turned onto x it lies as the collider does.
    engine::SceneObject& logShape = world.CreateObject("Shape", &log.transform());
    logShape.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Shows(logShape, engine::PrimitiveMeshes::Capsule(0.6f, 6.0f), kObstacleColor);

    // Placed at y = 0, unlike the other obstacles at 0.5, because the wedge's mesh starts at its
    // foot and not at its middle.
    engine::SceneObject& wedge = Obstacle(world, "Wedge", {8.0f, 0.0f, -6.0f});
    std::shared_ptr<engine::Mesh> wedgeMesh = WedgeMesh(5.0f, 4.0f);
    // The collider and the filter share one mesh, so the shape that blocks is the shape that is
    // drawn.
    wedge.AddComponent<engine::MeshCollider>().SetSharedMesh(wedgeMesh);
    Shows(wedge, wedgeMesh, kObstacleColor);
}

// The grid, its request queue and search on one object, woken together once all three are there.
astar::Grid& BuildGrid(engine::World& world) {
    engine::SceneObject& obj = world.CreateObject("PathGrid");
    obj.SetActive(false);
    auto& grid = obj.AddComponent<astar::Grid>();
    grid.Mode = astar::Mode::ThreeDimensonal;
    grid.AllowDiagonalMovement = true;
    // Objects carry the layer's number but the grid takes a mask, hence the conversion.
    grid.UnwalkableLayer = engine::LayerBit(kLabUnwalkableLayer);
    grid.GridWorldSize = {lab::kGridWidth, lab::kGridDepth};
    grid.NodeRadius = lab::kNodeRadius;
    grid.GapBetweenNodes = 0.08f;
    obj.AddComponent<astar::PathRequestManager>();
    obj.AddComponent<astar::PathFinding>();
    obj.AddComponent<astar::GridGizmos>();
    obj.SetActive(true);
    return grid;
}

// Each walker becomes a unit with a body as its child and a separate object for its path line. The
// Refs returned are for LabClicks, in the order of the table.
std::vector<engine::Ref<astar::Unit>> BuildUnits(engine::World& world) {
    struct Walker {
        const char* name;
        glm::vec3 position;
        glm::vec4 color;
    };
    const Walker walkers[] = {{"UnitA", {-10.5f, 0.0f, -8.5f}, {0.98f, 0.62f, 0.20f, 1.0f}},
                              {"UnitB", {-10.5f, 0.0f, 0.5f}, {0.36f, 0.80f, 0.45f, 1.0f}},
                              {"UnitC", {-10.5f, 0.0f, 8.5f}, {0.35f, 0.62f, 0.98f, 1.0f}}};
    std::shared_ptr<engine::Mesh> body = engine::PrimitiveMeshes::Capsule(0.35f, 1.2f, 16);
    std::vector<engine::Ref<astar::Unit>> units;
    for (const Walker& w : walkers) {
        engine::SceneObject& obj = world.CreateObject(w.name);
        obj.transform().SetPosition(w.position);
        auto& unit = obj.AddComponent<astar::Unit>();
        unit.Speed = 5.0f;
        engine::SceneObject& shape = world.CreateObject("Body", &obj.transform());
        // Half the body's height of 1.2, so that the unit's own position is at its feet, on the
        // ground.
        shape.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        Shows(shape, body, w.color);
        // Not a child of the unit: LabPathLine writes world positions into the mesh, and a parent
        // that walks would drag the ribbon along.
        engine::SceneObject& line = world.CreateObject(std::string(w.name) + "Path");
        // Has to come before LabPathLine, whose Awake looks for the filter once and keeps no mesh
        // on screen without it.
        line.AddComponent<engine::MeshFilter>();
        line.AddComponent<engine::MeshRenderer>().color = w.color;
        // Set after Awake may have run, which does no harm: the unit is first read in Update, and
        // an empty Ref there just means nothing to draw.
        line.AddComponent<LabPathLine>().unit = unit;
        units.emplace_back(unit);
    }
    return units;
}

void BuildWireframes(engine::World& world) {
    // A torus through the mesh filter, a ball through the skinned renderer: both are rewritten
    // with marker colours when they start, and drawn as their edges.
    engine::SceneObject& tilt = world.CreateObject("WireframeTilt");
    // x = 16.5 stands clear of the grid, whose edge is at x = 12. The lean is on this parent,
    // apart from the Rotate component on the torus.
    tilt.transform().SetPosition({16.5f, 2.0f, 4.0f});
    tilt.transform().SetLocalEulerAngles({-40.0f, 0.0f, 0.0f});
    engine::SceneObject& torus = world.CreateObject("WireTorus", &tilt.transform());
    torus.AddComponent<engine::MeshFilter>().sharedMesh =
        engine::PrimitiveMeshes::Torus(2.0f, 0.7f, 28, 12);
    auto& torusRenderer = torus.AddComponent<engine::MeshRenderer>();
    torusRenderer.shader = engine::MeshShader::Wireframe;
    torusRenderer.color = {0.45f, 0.95f, 1.0f, 1.0f};
    torus.AddComponent<wire::Barycentric>();
    torus.AddComponent<wire::Rotate>().speed = -10.0f;

    engine::SceneObject& ball = world.CreateObject("WireBall");
    ball.transform().SetPosition({16.5f, 2.0f, -5.0f});
    ball.transform().SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    auto& skinned = ball.AddComponent<engine::SkinnedMeshRenderer>();
    // The mesh is in place before Barycentric is added, as that component has to find one to
    // rewrite.
    skinned.sharedMesh = engine::PrimitiveMeshes::Sphere(2.2f, 16, 10);
    skinned.shader = engine::MeshShader::Wireframe;
    skinned.color = {1.0f, 0.85f, 0.35f, 1.0f};
    ball.AddComponent<wire::Barycentric>();
    ball.AddComponent<wire::Rotate>().speed = 8.0f;
}

void BuildCamera(engine::World& world) {
    // The rig turns the camera to look down; the camera's local x and y then run along the
    // world's x and z, which is what the pan and zoom moves and clamps.
    engine::SceneObject& rig = world.CreateObject("CameraRig");
    rig.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    engine::SceneObject& cameraObj = world.CreateObject("Main Camera", &rig.transform());
    // Under the rig's quarter turn, local z = -30 becomes a height of 30, so the camera hangs at
    // world (3.5, 30, 0), with the ground well inside the clip planes.
    cameraObj.transform().SetLocalPosition({3.5f, 0.0f, -30.0f});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // Half the height of the view. In a 1280 x 1024 window the half width is 12.8 * 1.25 = 16, so
    // x runs from -12.5 to 19.5 and takes in both the grid and the wireframes.
    camera.orthographicSize = 12.8f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 100.0f;
    camera.backgroundColor = kLabBackground;
    auto& pan = cameraObj.AddComponent<cubegame::CameraPanZoomEdge>();
    pan.PanSpeed = 12.0f;
    pan.ScreenPadding = 12.0f;
    pan.ScrollSpeed = 1.0f;
    pan.MinMaxX = {-12.0f, 18.0f};
    pan.MinMaxY = {4.0f, 13.0f};
    pan.MinMaxZ = {-10.0f, 10.0f};
    pan.MinMaxExtentsX = {-13.0f, 20.0f};
    pan.MinMaxExtentsY = {-13.0f, 13.0f};
    pan.defaultCameraSize = 12.8f;
}

}  // namespace

void BuildLabScene(engine::World& world) {
    engine::Routines::Install(world);
    engine::Physics::Install(world);
    engine::RenderScene::Install(world);
    engine::UiSystem::Install(world);

    BuildCamera(world);
    // The obstacles must stand before BuildGrid switches the grid on, so that their colliders are
    // there to be found when it wakes.
    BuildObstacles(world);
    BuildGrid(world);
    std::vector<engine::Ref<astar::Unit>> units = BuildUnits(world);

    engine::SceneObject& marker = world.CreateObject("ClickMarker");
    marker.transform().SetPosition({0.0f, -5.0f, 0.0f});  // out of sight until the first press
    engine::SceneObject& markerShape = world.CreateObject("Shape", &marker.transform());
    // Raised by half its height of 0.2 on a child, so that LabClicks can set the marker to the
    // exact ground point and the shape still rests on top.
    markerShape.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    markerShape.transform().SetLocalScale({0.5f, 0.2f, 0.5f});
    markerShape.AddComponent<engine::MeshRenderer>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& clicks = world.CreateObject("LabClicks").AddComponent<LabClicks>();
    clicks.units = std::move(units);
    clicks.marker = marker;

    BuildWireframes(world);
    world.CreateObject("FPS").AddComponent<Tavrin::Utilities::FPSDisplay>();
}

}  // namespace app
