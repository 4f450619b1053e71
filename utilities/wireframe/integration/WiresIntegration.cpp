/*
 * Holds the two shared events and passes each raise on to its event, handing over the mesh
 * pointer.
 */
#include "utilities/wireframe/integration/WiresIntegration.h"

namespace Tavrin::Utilities::WireFrame::Integration {

IntegrationEvent WiresIntegration::WireParamsChanged;
IntegrationEvent WiresIntegration::BeforeWireCreated;

void WiresIntegration::RaiseWireParamsChanged(engine::SceneObject* gameObject,
                                              std::shared_ptr<engine::Mesh> mesh) {
    // Only a notice: a Cancel set by a handler is ignored.
    WireParamsChanged.Raise(gameObject, std::move(mesh));
}

bool WiresIntegration::RaiseBeforeWireCreated(engine::SceneObject* gameObject,
                                              std::shared_ptr<engine::Mesh> mesh) {
    // False tells the caller not to create the wire.
    return BeforeWireCreated.Raise(gameObject, std::move(mesh));
}

}  // namespace Tavrin::Utilities::WireFrame::Integration
