/*
 * Handlers run in the order they were added and share one argument object, so each sees what
 * earlier ones set.
 */
#include "utilities/wireframe/integration/IntegrationEvent.h"

#include <algorithm>

namespace Tavrin::Utilities::WireFrame::Integration {

int IntegrationEvent::Add(IntegrationHandler handler) {
    const int id = _nextId++;
    // An empty handler uses up a number but is not stored.
    if (handler) _handlers.emplace_back(id, std::move(handler));
    return id;
}

void IntegrationEvent::Remove(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

bool IntegrationEvent::Raise(engine::SceneObject* gameObject,
                             std::shared_ptr<engine::Mesh> mesh) const {
    if (_handlers.empty()) return true;
    IntegrationArgs args{engine::Ref<engine::SceneObject>(gameObject), std::move(mesh), false};
    const auto handlers = _handlers;
    for (const auto& [id, handler] : handlers)
        handler(args);
    // Cancel does not stop the round, and the value left by the last handler decides.
    return !args.Cancel;
}

}  // namespace Tavrin::Utilities::WireFrame::Integration
