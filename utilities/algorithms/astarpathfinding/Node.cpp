/*
 * Ranks nodes for a heap that yields its greatest item, by negating a cost comparison: total 20
 * against 30 compares as -1, returned as 1.
 */
#include "utilities/algorithms/astarpathfinding/Node.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

namespace {
int Compare(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

int Node::CompareTo(const Node& other) const {
    int compare = Compare(FCost(), other.FCost());
    if (compare == 0) compare = Compare(HCost, other.HCost);
    return -compare;
}

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
