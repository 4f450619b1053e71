/*
 * Keeps the process-wide handle to the current backend component and runs the connectivity probe.
 * Awake claims the handle and OnDestroy gives it up, while the probe is a free routine that takes
 * what it needs as arguments and does not touch the component.
 */
#include "platform/SocketManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/http/HttpRequest.h"
#include "engine/routine/RoutineWaits.h"
#include "services/common/CommonConfigs.h"

namespace platform {
namespace {

constexpr float kProbeInterval = 0.1f;

engine::Routine Probe(engine::World& world, std::string url,
                      std::function<void(float, bool)> onDone) {
    // Read once, so each onDone call gets the same start time, however many attempts follow.
    const auto start = static_cast<float>(world.time().time);
    bool found = false;
    while (!found) {
        {
            engine::HttpOptions options;
            options.timeoutSeconds = services::CommonConfigs::Http_TimeoutSeconds();
            // The URL is copied rather than moved, as a failed attempt needs it again.
            engine::HttpRequest request = engine::HttpRequest::Get(url, options);
            co_await request;
            found = request.outcome() != engine::HttpOutcome::NetworkError;
            if (onDone) onDone(start, found);
        }  // the request is released before the wait
        // The wait also follows a successful attempt, so the routine ends about 0.1 s after
        // reporting true.
        co_await engine::WaitSeconds(kProbeInterval);
    }
}

}  // namespace

const std::string& SocketManager::address() {
    return services::CommonConfigs::Backend_Address();
}

void SocketManager::Awake() {
    // A destroyed predecessor reads as empty and gives no warning. A live one is only displaced,
    // not destroyed.
    if (instance && instance.get() != this) {
        engine::Log::Warning("A second SocketManager on " + gameObject().Path() +
                             " replaces the one on " + instance->gameObject().Path());
    }
    instance = this;
    _userId = "";
    world().DontDestroyOnLoad(gameObject());
}

void SocketManager::OnDestroy() {
    // Only the current holder clears the handle: if B has replaced A, destroying A later must
    // leave B in place.
    if (instance.get() == this) instance.reset();
}

// This game sends no reports: the operations are kept so that their callers need no changes when
// it does.
void SocketManager::PostInit() {}
void SocketManager::PostLoginRecord() {}
void SocketManager::PostAdRecord(int /*status*/) {}
void SocketManager::PostProgress(int /*gameId*/) {}
void SocketManager::PostGetUrl() {}
void SocketManager::GetChannelAdId(int /*adSlotId*/) {}

// Only builds the routine; the caller has to run it on a component, as HttpHelper does with
// StartRoutine.
engine::Routine SocketManager::CheckInternetConnection(std::function<void(float, bool)> onDone) {
    return Probe(world(), services::CommonConfigs::Backend_ProbeUrl(), std::move(onDone));
}

}  // namespace platform
