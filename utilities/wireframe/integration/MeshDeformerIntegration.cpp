/*
 * Holds the shared event and passes the raise on to it; the caller must not deform the mesh when
 * the result is false.
 */
#include "utilities/wireframe/integration/MeshDeformerIntegration.h"

namespace Tavrin::Utilities::WireFrame::Integration {

IntegrationEvent MeshDeformerIntegration::BeforeDeform;

bool MeshDeformerIntegration::RaiseBeforeDeform(engine::SceneObject* gameObject,
                                                std::shared_ptr<engine::Mesh> mesh) {
    return BeforeDeform.Raise(gameObject, std::move(mesh));
}

}  // namespace Tavrin::Utilities::WireFrame::Integration
