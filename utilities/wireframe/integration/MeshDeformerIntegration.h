#pragma once
// Hook of the mesh deformer: BeforeDeform before a mesh is deformed (a handler may cancel it).
#include <memory>

#include "utilities/wireframe/integration/IntegrationEvent.h"

namespace Tavrin::Utilities::WireFrame::Integration {

struct MeshDeformerIntegration {
    static IntegrationEvent BeforeDeform;

    static bool RaiseBeforeDeform(engine::SceneObject* gameObject,
                                  std::shared_ptr<engine::Mesh> mesh);
};

}  // namespace Tavrin::Utilities::WireFrame::Integration
