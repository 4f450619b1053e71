/*
 * Builds two coloured quad meshes from a grid's nodes, one for the cells and one for the last
 * path, each on a child object of its own. Start finds the grid, makes both children and fills
 * their meshes through Tiles. Update then switches the children on or off by the grid's flags, and
 * rebuilds the path mesh when the grid's node list differs from the copy drawn last. The cells are
 * laid out once, in Start, so they show the walkability the nodes had then.
 */
#include "utilities/algorithms/astarpathfinding/GridGizmos.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

namespace {

// Tiles as quads in the grid's plane, lifted towards the viewer so that later layers draw over
// earlier ones.
struct Tiles {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<int> quads;

    void Add(const Grid& g, const Node& node, float half, float lift, const glm::vec4& color) {
        const bool flat = g.Mode == Mode::TwoDimensional;
        const glm::vec3 u(half, 0.0f, 0.0f);
        const glm::vec3 v = flat ? glm::vec3(0.0f, half, 0.0f) : glm::vec3(0.0f, 0.0f, half);
        // Towards the camera: up from the x-z plane, towards -z from the x-y plane.
        const glm::vec3 c =
            node.WorldPoint + (flat ? glm::vec3(0, 0, -lift) : glm::vec3(0, lift, 0));
        // Taken before the corners go in, so that the quad's indices point at its own four: the
        // third tile starts at 8 and uses 8 to 11.
        const int first = static_cast<int>(positions.size());
        for (const glm::vec3& p : {c - u - v, c - u + v, c + u + v, c + u - v}) {
            positions.push_back(p);
            colors.push_back(color);
        }
        quads.insert(quads.end(), {first, first + 1, first + 2, first + 3});
    }

    // Moves the gathered lists out, so a Tiles fills one mesh and is then spent.
    void Into(engine::Mesh& mesh) {
        mesh.Clear();
        mesh.SetVertices(std::move(positions));
        mesh.SetColors(std::move(colors));
        mesh.SetIndices(std::move(quads), engine::MeshTopology::Quads, 0);
    }
};

engine::SceneObject& MeshObject(engine::World& world, const char* name, engine::Transform& parent,
                                std::shared_ptr<engine::Mesh>& mesh) {
    engine::SceneObject& obj = world.CreateObject(name, &parent);
    // The tiles are laid out in world space: the child must not move them again.
    obj.transform().SetPosition(glm::vec3(0.0f));
    obj.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    mesh = std::make_shared<engine::Mesh>(name);
    obj.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    obj.AddComponent<engine::MeshRenderer>();
    return obj;
}

}  // namespace

void GridGizmos::Start() {
    if (!grid) grid = gameObject().GetComponent<Grid>();
    _cellsObject = MeshObject(world(), "GridCells", transform(), _cells);
    _pathObject = MeshObject(world(), "GridPath", transform(), _path);
    BuildCells();
    BuildPath();
}

void GridGizmos::BuildCells() {
    const Grid* g = grid.get();
    if (!g || !_cells) return;
    Tiles tiles;
    // A gap as wide as the node gives tiles of no size, and a wider one does not turn them inside
    // out: diameter 1 and gap 0.1 give a half of 0.45, gap 2 gives 0.
    const float half = std::max(g->nodeDiameter - g->GapBetweenNodes, 0.0f) * 0.5f;
    for (const Node& node : g->_Grid())
        tiles.Add(*g, node, half, 0.0f, node.Walkable ? walkableColor : unwalkableColor);
    tiles.Into(*_cells);
}

void GridGizmos::BuildPath() {
    const Grid* g = grid.get();
    if (!g || !_path) return;
    _drawnPath.assign(g->Path.begin(), g->Path.end());
    Tiles tiles;
    const float half = std::max(g->nodeDiameter - g->GapBetweenNodes, 0.0f) * 0.5f;
    for (const Node* node : g->Path)
        tiles.Add(*g, *node, half, g->NodeRadius * 0.05f, pathColor);
    tiles.Into(*_path);
}

void GridGizmos::Update() {
    const Grid* g = grid.get();
    if (!g) return;
    if (engine::SceneObject* cells = _cellsObject.get())
        cells->SetActive(g->ShowHelperGizmos && !g->OnlyDrawPath);
    if (engine::SceneObject* path = _pathObject.get()) path->SetActive(g->ShowHelperGizmos);
    // Compares node pointers in order; lists of different lengths count as different, and a new
    // search that retraces the same nodes costs no rebuild.
    if (!std::equal(_drawnPath.begin(), _drawnPath.end(), g->Path.begin(), g->Path.end()))
        BuildPath();
}

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
