#pragma once
// An event of the mesh tools: handlers added and removed by the number Add gives. Raising calls a
// copy of the list, so a handler may remove itself (or add others, heard from the next raise).
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "utilities/wireframe/integration/IntegrationArgs.h"

namespace Tavrin::Utilities::WireFrame::Integration {

class IntegrationEvent {
public:
    int Add(IntegrationHandler handler);
    void Remove(int id);
    void Clear() { _handlers.clear(); }
    std::size_t Count() const { return _handlers.size(); }

    // Nothing when no handler is registered; else builds the arguments and calls every handler.
    // Returns whether to go on: true unless a handler set Cancel.
    bool Raise(engine::SceneObject* gameObject, std::shared_ptr<engine::Mesh> mesh) const;

private:
    std::vector<std::pair<int, IntegrationHandler>> _handlers;
    int _nextId = 1;
};

}  // namespace Tavrin::Utilities::WireFrame::Integration
