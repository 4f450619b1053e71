/*
 * Turns two world points into way points: FindPath maps them to grid nodes, runs Search, and a
 * frame later has RetracePath follow the parents back and reports to the manager. Costs and
 * parents lie on the grid's own nodes, so another search on the same grid before the retrace would
 * overwrite them. The manager's serving one request at a time keeps its searches from overlapping
 * like that.
 */
#include "utilities/algorithms/astarpathfinding/PathFinding.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_set>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routines.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"
#include "utilities/algorithms/astarpathfinding/PathRequestManager.h"
#include "utilities/datastructures/Heap.h"
#include "utilities/extensions/ArrayExtensions.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

void PathFinding::Awake() {
    RequestManager = gameObject().GetComponent<PathRequestManager>();
    grid = gameObject().GetComponent<Grid>();
}

// Components added after this one was created are found at first use.
Grid* PathFinding::TheGrid() {
    if (!grid) grid = gameObject().GetComponent<Grid>();
    return grid.get();
}

PathRequestManager* PathFinding::Manager() {
    if (!RequestManager) RequestManager = gameObject().GetComponent<PathRequestManager>();
    return RequestManager.get();
}

void PathFinding::StartFindPath(const glm::vec3& StartPos, const glm::vec3& TargetPos) {
    engine::StartRoutine(*this, FindPath(StartPos, TargetPos));
}

// The shorter offset is covered by diagonal steps and the rest by straight ones: offsets 3 and 5
// give 14 * 3 + 10 * 2 = 62. Search uses it both as the cost of one step (10 or 14) and as the
// estimate to the end, which cannot exceed the real cost of a route made of such steps.
int PathFinding::GetDistance(const Node& a, const Node& b) {
    const int d1 = std::abs(a.GridX - b.GridX);
    const int d2 = std::abs(a.GridY - b.GridY);
    return 14 * std::min(d1, d2) + 10 * (std::max(d1, d2) - std::min(d1, d2));
}

Node* PathFinding::FindNearestNode(Node& endNode) {
    Grid* g = TheGrid();
    if (!g) return nullptr;
    // Breadth first from the end node's neighbours. A node is walked once: the first walkable one
    // comes in the same order as walking a list that repeats nodes would meet it, and a grid with
    // no walkable node runs out instead of growing the list for ever.
    std::deque<Node*> pending;
    // Holds the end node from the start, so that its neighbours do not queue it again. Nodes are
    // marked when queued, not when taken out, or two neighbours could queue the same one twice.
    std::unordered_set<const Node*> seen{&endNode};
    for (Node* n : g->GetNeighbours(endNode)) {
        if (seen.insert(n).second) pending.push_back(n);
    }
    while (!pending.empty()) {
        Node* node = pending.front();
        pending.pop_front();
        if (node->Walkable) return node;
        for (Node* n : g->GetNeighbours(*node)) {
            if (seen.insert(n).second) pending.push_back(n);
        }
    }
    return nullptr;
}

// The points are taken by value: the coroutine frame keeps its own copies, where references could
// outlive what the caller passed.
engine::Routine PathFinding::FindPath(glm::vec3 startPos, glm::vec3 targetPos) {
    const auto began = std::chrono::steady_clock::now();
    std::vector<glm::vec3> wayPoints;
    bool success = false;
    Grid* g = TheGrid();
    Node* startNode = g ? g->GetNodeFromWorldPosition(startPos) : nullptr;
    Node* endNode = g ? g->GetNodeFromWorldPosition(targetPos) : nullptr;
    if (endNode && !endNode->Walkable) {
        engine::Log::Error("End Node NOT Walkable");
        endNode = FindNearestNode(*endNode);
    }
    // An unwalkable start is not replaced as the end is; the request fails. The null tests must
    // come first, since there may be no grid, no nodes or no walkable end.
    if (startNode && endNode && startNode->Walkable && endNode->Walkable &&
        Search(*startNode, *endNode)) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - began);
        engine::Log::Info("Path found in = " + std::to_string(elapsed.count()) + " ms");
        success = true;
    }
    // A failure waits too. Answering at once could nest a run of failing requests inside one
    // another, as FinishedProcessingPath starts the next search.
    co_await engine::NextFrame();
    if (success) wayPoints = RetracePath(*startNode, *endNode);
    if (PathRequestManager* manager = Manager())
        manager->FinishedProcessingPath(wayPoints, success);
}

bool PathFinding::Search(Node& startNode, Node& endNode) {
    Grid* g = TheGrid();
    if (!g) return false;
    // Room for every node is enough: a node already open is updated in place rather than added
    // again, and a closed one is skipped.
    DataStructures::Heap<Node> openSet(g->MaxSize());
    std::unordered_set<const Node*> closedSet;
    // The start's own costs are this search's too, so that every cost on the path reads true
    // afterwards (the start is never opened as a neighbour).
    startNode.GCost = 0;
    startNode.HCost = GetDistance(startNode, endNode);
    startNode.parent = nullptr;
    openSet.Add(startNode);
    while (openSet.Count() > 0) {
        Node& current = openSet.RemoveFirstItem();
        closedSet.insert(&current);
        // Tested when the end is taken out, not when it is first opened, because a cheaper way to
        // it may still turn up while it waits in the heap.
        if (&current == &endNode) return true;
        for (Node* neighbour : g->GetNeighbours(current)) {
            if (!neighbour->Walkable || closedSet.contains(neighbour)) continue;
            const int cost = current.GCost + GetDistance(current, *neighbour);
            const bool open = openSet.Contains(*neighbour);
            // A node that is not open may carry a cost from an earlier search, so it is taken in
            // whatever that cost says; the comparison decides for open nodes.
            if (cost < neighbour->GCost || !open) {
                neighbour->GCost = cost;
                neighbour->HCost = GetDistance(*neighbour, endNode);
                neighbour->parent = &current;
                // The cost just fell and the estimate to the same end is unchanged, so the node
                // can only rise, which is the one direction UpdateItem sifts.
                if (open)
                    openSet.UpdateItem(*neighbour);
                else
                    openSet.Add(*neighbour);
            }
        }
    }
    return false;
}

std::vector<glm::vec3> PathFinding::RetracePath(Node& startNode, Node& endNode) {
    std::vector<Node*> path;
    // The start is left out, so when start and end are the same node the path is empty and the
    // search still counts as a success.
    for (Node* current = &endNode; current && current != &startNode; current = current->parent)
        path.push_back(current);
    // Must come before the move below, which empties the local list.
    std::vector<glm::vec3> wayPoints = SimplifyPath(path);
    if (Grid* g = TheGrid()) g->Path = std::move(path);
    return ArrayExtensions::Reverse(wayPoints);
}

std::vector<glm::vec3> PathFinding::SimplifyPath(const std::vector<Node*>& path) {
    std::vector<glm::vec3> wayPoints;
    // Two successive nodes of a path differ, so no step equals zero and the first pair counts as a
    // change of direction.
    glm::ivec2 directionOld(0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::ivec2 directionNew(path[i - 1]->GridX - path[i]->GridX,
                                      path[i - 1]->GridY - path[i]->GridY);
        if (directionNew != directionOld) {
            engine::Log::Info("Direction changed");
            wayPoints.push_back(path[i]->WorldPoint);
        }
        directionOld = directionNew;
    }
    return wayPoints;
}

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
