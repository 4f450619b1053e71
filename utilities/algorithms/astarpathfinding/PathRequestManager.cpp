/*
 * Queues path requests and feeds them to the PathFinding on the same object, one at a time.
 * RequestPath appends to the queue and TryProcessNext starts the front request if none is running;
 * the search later calls FinishedProcessingPath, which runs the callback and starts the next.
 * isProcessingPath marks the span between, so each started search must end in that call or the
 * queue stalls.
 */
#include "utilities/algorithms/astarpathfinding/PathRequestManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "utilities/algorithms/astarpathfinding/PathFinding.h"

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

void PathRequestManager::Awake() {
    Instance = this;
    PathRequestQueue.clear();
    pathfinding = gameObject().GetComponent<PathFinding>();
}

void PathRequestManager::OnDestroy() {
    // A manager created later may have taken Instance over, and must keep it when this one goes.
    if (Instance == this) Instance.reset();
}

PathFinding* PathRequestManager::Finder() {
    // A PathFinding added after this manager was created is found at first use.
    if (!pathfinding) pathfinding = gameObject().GetComponent<PathFinding>();
    return pathfinding.get();
}

void PathRequestManager::RequestPath(const glm::vec3& PathStart, const glm::vec3& PathEnd,
                                     PathCallback CallBack) {
    PathRequestManager* manager = Instance.get();
    if (!manager) {
        engine::Log::Error("PathRequestManager: no manager in the scene; the path request fails");
        if (CallBack) CallBack({}, false);
        return;
    }
    manager->PathRequestQueue.push_back({PathStart, PathEnd, std::move(CallBack)});
    manager->TryProcessNext();
}

void PathRequestManager::TryProcessNext() {
    if (!isProcessingPath && !PathRequestQueue.empty()) {
        CurrentPathRequest = std::move(PathRequestQueue.front());
        PathRequestQueue.pop_front();
        // Raised before the search starts, so that a request arriving meanwhile waits in the queue
        // and CurrentPathRequest is not overwritten.
        isProcessingPath = true;
        if (PathFinding* finder = Finder()) {
            finder->StartFindPath(CurrentPathRequest.PathStart, CurrentPathRequest.PathEnd);
        } else {
            engine::Log::Error("PathRequestManager: no PathFinding beside it; the request fails");
            FinishedProcessingPath({}, false);
        }
    } else if (PathRequestQueue.empty()) {
        engine::Log::Info("PathRequestQueue.Count = 0");
    }
}

void PathRequestManager::FinishedProcessingPath(const std::vector<glm::vec3>& Path, bool Success) {
    // Moved out first: the callback may ask for the next path at once.
    PathCallback callback = std::move(CurrentPathRequest.Callback);
    CurrentPathRequest = {};
    if (callback) callback(Path, Success);
    // Lowered after the callback: a request made inside it is queued behind those already waiting,
    // and the call below serves the front one.
    isProcessingPath = false;
    TryProcessNext();
}

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
