#pragma once
// PathRequest: a path asked for from one point to another, and whom to tell: the callback gets
// the way points (start to end) and whether a path was found.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

using PathCallback = std::function<void(const std::vector<glm::vec3>& wayPoints, bool success)>;

struct PathRequest {
    glm::vec3 PathStart{0.0f};
    glm::vec3 PathEnd{0.0f};
    PathCallback Callback;
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
