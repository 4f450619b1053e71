#pragma once
// Grid: a regular grid of nodes laid over an area of the scene, in the x-z plane (ThreeDimensonal)
// or the x-y plane (TwoDimensional), centred on the grid's object. It is built once, when the
// component is created: a node is unwalkable where a collider of UnwalkableLayer touches a sphere
// (or, in the x-y plane, a circle) of NodeRadius about it. The nodes never move in memory
// afterwards, so the search and the heap hold them by reference.
//
// A lookup treats the grid as centred on the world's origin, whatever its object's position.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "utilities/algorithms/astarpathfinding/Mode.h"
#include "utilities/algorithms/astarpathfinding/Node.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

class Grid : public engine::Component {
public:
    bool ShowHelperGizmos = true;
    bool OnlyDrawPath = false;
    AStarPathfinding::Mode Mode = AStarPathfinding::Mode::ThreeDimensonal;
    bool AllowDiagonalMovement = true;
    engine::LayerMask UnwalkableLayer = 0;
    glm::vec2 GridWorldSize{10.0f, 10.0f};
    float NodeRadius = 0.5f;
    float GapBetweenNodes = 0.1f;  // for the drawing only
    // Node (x, y) is grid[x * gridSize.y + y]; NodeAt(x, y) reads it so.
    std::vector<Node> grid;
    float nodeDiameter = 0.0f;
    glm::ivec2 gridSize{0};
    std::vector<Node*> Path;    // the last retraced path, end first
    std::vector<Node*> Target;  // for the drawing only

    // The node array (named as the library's interface spells it).
    const std::vector<Node>& _Grid() const { return grid; }
    glm::ivec2 GridSize() const { return gridSize; }
    int MaxSize() const { return gridSize.x * gridSize.y; }
    Node& NodeAt(int x, int y) { return grid[static_cast<std::size_t>(x * gridSize.y + y)]; }

    // The node nearest the point, clamped to the border; null for a grid of no nodes.
    Node* GetNodeFromWorldPosition(const glm::vec3& worldPosition);
    // Neighbours in loop order: dx from -1 to 1, then dy from -1 to 1.
    std::vector<Node*> GetNeighbours(const Node& node);

    void Awake() override;
    void CreateGrid();
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
