/*
 * Holds the two shared events and passes each raise on to its event, handing over the mesh
 * pointer.
 */
#include "utilities/wireframe/integration/MeshCombinerIntegration.h"

namespace Tavrin::Utilities::WireFrame::Integration {

IntegrationEvent MeshCombinerIntegration::Combined;
IntegrationEvent MeshCombinerIntegration::BeginEditPivot;

void MeshCombinerIntegration::RaiseCombined(engine::SceneObject* gameObject,
                                            std::shared_ptr<engine::Mesh> mesh) {
    // The result is dropped, so setting Cancel has no effect here.
    Combined.Raise(gameObject, std::move(mesh));
}

bool MeshCombinerIntegration::RaiseBeginEditPivot(engine::SceneObject* gameObject,
                                                  std::shared_ptr<engine::Mesh> mesh) {
    // The caller must stop when this is false.
    return BeginEditPivot.Raise(gameObject, std::move(mesh));
}

}  // namespace Tavrin::Utilities::WireFrame::Integration
