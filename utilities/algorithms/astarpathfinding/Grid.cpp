/*
 * Lays out nodes centred on the object's transform and marks each as walkable or not by a physics
 * query. Awake builds the grid, and the lookups by position and by neighbourhood then hand out
 * pointers to its nodes. CreateGrid discards the old nodes, so pointers must not be kept across a
 * rebuild.
 */
#include "utilities/algorithms/astarpathfinding/Grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

namespace {
// Halves go to the even neighbour, as the library's rounding always has.
int RoundToInt(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

float Clamp01(float value) {
    // std::clamp would let NaN through, and NaN has no valid conversion to an int index.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void Grid::Awake() {
    CreateGrid();
}

void Grid::CreateGrid() {
    nodeDiameter = NodeRadius * 2.0f;
    // A radius of 0.5 over a width of 10 gives 10 columns. A radius of zero or less gives an empty
    // grid instead of a division by zero.
    gridSize = nodeDiameter > 0.0f
                   ? glm::ivec2(RoundToInt(std::abs(GridWorldSize.x / nodeDiameter)),
                                RoundToInt(std::abs(GridWorldSize.y / nodeDiameter)))
                   : glm::ivec2(0);
    const bool flat = Mode == AStarPathfinding::Mode::TwoDimensional;
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    const glm::vec3 ahead = flat ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 corner = transform().position() - right * (GridWorldSize.x / 2.0f) -
                             ahead * (GridWorldSize.y / 2.0f);
    // Without a physics service every node stays walkable.
    engine::Physics* physics = world().FindService<engine::Physics>();
    Path.clear();
    Target.clear();
    grid.clear();
    grid.reserve(static_cast<std::size_t>(MaxSize()));
    // Nodes are stored column by column: with gridSize.y of 3, node (2, 1) lands at index 7. Index
    // lookups depend on this order.
    for (int x = 0; x < gridSize.x; ++x) {
        for (int y = 0; y < gridSize.y; ++y) {
            // Adding NodeRadius moves the point from the cell's corner to its centre, where the
            // physics query is made.
            const glm::vec3 point = corner +
                                    right * (static_cast<float>(x) * nodeDiameter + NodeRadius) +
                                    ahead * (static_cast<float>(y) * nodeDiameter + NodeRadius);
            bool walkable = true;
            if (physics) {
                walkable =
                    flat ? !physics->CheckCircle({point.x, point.y}, NodeRadius, UnwalkableLayer)
                         : !physics->CheckSphere(point, NodeRadius, UnwalkableLayer);
            }
            grid.emplace_back(walkable, point, x, y);
        }
    }
    engine::Log::Info("Grid size = " + std::to_string(MaxSize()));
}

Node* Grid::GetNodeFromWorldPosition(const glm::vec3& worldPosition) {
    if (grid.empty()) return nullptr;
    const float along =
        Mode == AStarPathfinding::Mode::TwoDimensional ? worldPosition.y : worldPosition.z;
    const float px = Clamp01((worldPosition.x + GridWorldSize.x / 2.0f) / GridWorldSize.x);
    const float py = Clamp01((along + GridWorldSize.y / 2.0f) / GridWorldSize.y);
    // A fraction of 0 gives the first column and 1 the last. With 10 columns, 0.5 gives 4.5, which
    // rounds to 4.
    const int x = RoundToInt(static_cast<float>(gridSize.x - 1) * px);
    const int y = RoundToInt(static_cast<float>(gridSize.y - 1) * py);
    return &NodeAt(x, y);
}

std::vector<Node*> Grid::GetNeighbours(const Node& node) {
    std::vector<Node*> neighbours;
    neighbours.reserve(8);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            // Without diagonals at most four neighbours remain, and a corner node has two.
            if (!AllowDiagonalMovement && dx != 0 && dy != 0) continue;
            const int x = node.GridX + dx;
            const int y = node.GridY + dy;
            // Only the bounds are tested, so unwalkable nodes are returned too and the caller must
            // filter them.
            if (x >= 0 && x < gridSize.x && y >= 0 && y < gridSize.y)
                neighbours.push_back(&NodeAt(x, y));
        }
    }
    return neighbours;
}

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
