/*
 * Moves an object along way points obtained from the PathRequestManager. FindPath sends the
 * request, the callback passes the answer to OnPathFound, and that restarts the FollowPath routine
 * on the new list. The routine and OnPathFound share path and targetIndex, so one routine at most
 * may be following at a time.
 */
#include "utilities/algorithms/astarpathfinding/Unit.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "utilities/algorithms/astarpathfinding/PathRequestManager.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

namespace {
// Towards target by at most maxDistance, landing on it exactly when it is that near.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& target, float maxDistance) {
    const glm::vec3 d = target - from;
    const float distance = glm::length(d);
    // The zero test keeps the division below from dividing by zero when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return from + d / distance * maxDistance;
}
}  // namespace

void Unit::FindPath() {
    // Through a handle: a unit destroyed while its request waits is not called back.
    engine::Ref<Unit> self(this);
    PathRequestManager::RequestPath(transform().position(), TargetPosition,
                                    [self](const std::vector<glm::vec3>& wayPoints, bool success) {
                                        if (Unit* unit = self.get(); unit && !unit->IsDestroyed())
                                            unit->OnPathFound(wayPoints, success);
                                    });
}

void Unit::OnPathFound(const std::vector<glm::vec3>& newPath, bool pathSuccessful) {
    if (!pathSuccessful || newPath.empty()) return;
    // The old routine goes first, since it indexes into path, which the next line replaces.
    StopFollowingPath();
    path = newPath;
    _follow = engine::StartRoutine(*this, FollowPath());
}

void Unit::StopFollowingPath() {
    if (_follow.IsRunning()) engine::StopRoutine(*this, _follow);
    _follow = {};
}

engine::Routine Unit::FollowPath() {
    if (path.empty()) co_return;
    targetIndex = 0;
    glm::vec3 currentWayPoint = path[0];
    for (;;) {
        // Exact equality can serve here because MoveTowards returns the target itself once it is
        // within reach, not a point computed near it.
        if (transform().position() == currentWayPoint) {
            ++targetIndex;
            // On a finished walk targetIndex equals the number of way points, one past the last.
            if (targetIndex >= static_cast<int>(path.size())) co_return;
            currentWayPoint = path[static_cast<std::size_t>(targetIndex)];
        }
        // Speed 5 and a frame of 0.1 seconds allow 0.5 units. What is left over on reaching a way
        // point is not carried on to the next one.
        transform().SetPosition(
            MoveTowards(transform().position(), currentWayPoint, Speed * world().time().deltaTime));
        co_await engine::NextFrame();
    }
}

void Unit::Describe(nlohmann::ordered_json& state) const {
    state["target"] = {TargetPosition.x, TargetPosition.y, TargetPosition.z};
    state["wayPoints"] = path.size();
    state["targetIndex"] = targetIndex;
    state["following"] = IsFollowingPath();
}

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
