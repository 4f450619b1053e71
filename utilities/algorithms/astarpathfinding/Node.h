#pragma once
// Node: one cell of a path-finding grid, with the costs and parent the search leaves on it. Costs
// are not reset between searches: a search sets them on every node it opens.
#include <glm/vec3.hpp>

#include "utilities/datastructures/IHeapItem.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

class Node final : public DataStructures::IHeapItem<Node> {
public:
    Node() = default;
    Node(bool walkable, const glm::vec3& worldPoint, int gridX, int gridY)
        : Walkable(walkable), GridX(gridX), GridY(gridY), WorldPoint(worldPoint) {}

    bool Walkable = false;
    int GridX = 0;
    int GridY = 0;
    glm::vec3 WorldPoint{0.0f};
    Node* parent = nullptr;
    int HCost = 0;
    int GCost = 0;
    int heapIndex = -1;

    int FCost() const { return GCost + HCost; }

    int HeapIndex() const override { return heapIndex; }
    void SetHeapIndex(int index) override { heapIndex = index; }
    // Above 0 when this node comes out of the open set first: the lower total cost, and on a tie
    // the lower cost to the end.
    int CompareTo(const Node& other) const override;
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
