#pragma once
// PathRequestManager: serves path requests one at a time, first in, first out. It sits with the
// Grid and PathFinding on one scene object; the scene's one manager is Instance (a handle, so it
// reads as gone once the manager is destroyed).
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "utilities/algorithms/astarpathfinding/PathRequest.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

class PathFinding;

class PathRequestManager : public engine::Component {
public:
    std::deque<PathRequest> PathRequestQueue;
    PathRequest CurrentPathRequest;
    engine::Ref<PathFinding> pathfinding;
    bool isProcessingPath = false;
    static inline engine::Ref<PathRequestManager> Instance;

    // Queues a request on Instance. Without one the callback hears of a failure at once (and an
    // error line says why).
    static void RequestPath(const glm::vec3& PathStart, const glm::vec3& PathEnd,
                            PathCallback CallBack);
    // Called by the search when it ends: answers the current request, then serves the next.
    void FinishedProcessingPath(const std::vector<glm::vec3>& Path, bool Success);

    void Awake() override;
    void OnDestroy() override;

private:
    void TryProcessNext();
    PathFinding* Finder();
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
