#pragma once
// Hooks of the mesh combiner: Combined after meshes were combined, BeginEditPivot before a pivot
// is edited (a handler may cancel it). Process-wide, as the tools that listen are.
#include <memory>

#include "utilities/wireframe/integration/IntegrationEvent.h"

namespace Tavrin::Utilities::WireFrame::Integration {

struct MeshCombinerIntegration {
    static IntegrationEvent Combined;
    static IntegrationEvent BeginEditPivot;

    static void RaiseCombined(engine::SceneObject* gameObject, std::shared_ptr<engine::Mesh> mesh);
    static bool RaiseBeginEditPivot(engine::SceneObject* gameObject,
                                    std::shared_ptr<engine::Mesh> mesh);
};

}  // namespace Tavrin::Utilities::WireFrame::Integration
