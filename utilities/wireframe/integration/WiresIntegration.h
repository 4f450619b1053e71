#pragma once
// Hooks of the wire tools: WireParamsChanged after a wire's settings changed, BeforeWireCreated
// before a wire is made (a handler may cancel it).
#include <memory>

#include "utilities/wireframe/integration/IntegrationEvent.h"

namespace Tavrin::Utilities::WireFrame::Integration {

struct WiresIntegration {
    static IntegrationEvent WireParamsChanged;
    static IntegrationEvent BeforeWireCreated;

    static void RaiseWireParamsChanged(engine::SceneObject* gameObject,
                                       std::shared_ptr<engine::Mesh> mesh);
    static bool RaiseBeforeWireCreated(engine::SceneObject* gameObject,
                                       std::shared_ptr<engine::Mesh> mesh);
};

}  // namespace Tavrin::Utilities::WireFrame::Integration
