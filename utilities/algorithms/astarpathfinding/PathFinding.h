#pragma once
// PathFinding: A* search over its object's Grid, started by the PathRequestManager beside it. The
// search runs as a routine: it searches at once, waits one frame and then hands the way points
// (the turns of the path, start to end) back to the manager. An unwalkable end node is replaced by
// the nearest walkable node (breadth first over the grid); when there is none the search ends
// unsuccessfully.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

class Grid;
class Node;
class PathRequestManager;

class PathFinding : public engine::Component {
public:
    engine::Ref<PathRequestManager> RequestManager;
    engine::Ref<Grid> grid;

    void StartFindPath(const glm::vec3& StartPos, const glm::vec3& TargetPos);

    // The A* search itself, from one walkable node to another over the heap: true when the end
    // is reached, its parents then leading back to the start.
    bool Search(Node& startNode, Node& endNode);
    // In grid steps: 14 a diagonal step, 10 a straight one.
    static int GetDistance(const Node& a, const Node& b);
    // The first walkable node met walking out from endNode's neighbours; null when the grid has
    // none.
    Node* FindNearestNode(Node& endNode);
    // From endNode back to startNode by the parents; stores the nodes (end first) as the grid's
    // Path and gives the simplified way points from start to end.
    std::vector<glm::vec3> RetracePath(Node& startNode, Node& endNode);
    // The nodes where the path turns (the list runs end first), end first too.
    std::vector<glm::vec3> SimplifyPath(const std::vector<Node*>& path);

    void Awake() override;

private:
    engine::Routine FindPath(glm::vec3 startPos, glm::vec3 targetPos);
    Grid* TheGrid();
    PathRequestManager* Manager();
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
