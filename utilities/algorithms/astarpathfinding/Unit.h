#pragma once
// Unit: something that walks found paths. FindPath asks for a path from where the unit is to
// TargetPosition; a found path with way points replaces the one being followed, and the unit
// walks from way point to way point at Speed world units a second (a failed search, or one that
// found no way points, changes nothing).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

class Unit : public engine::Component {
public:
    glm::vec3 TargetPosition{0.0f};
    float Speed = 5.0f;
    std::vector<glm::vec3> path;
    int targetIndex = 0;

    void FindPath();
    void OnPathFound(const std::vector<glm::vec3>& newPath, bool pathSuccessful);
    void StopFollowingPath();
    bool IsFollowingPath() const { return _follow.IsRunning(); }

    void Describe(nlohmann::ordered_json& state) const override;

private:
    engine::Routine FollowPath();

    engine::RoutineHandle _follow;
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
