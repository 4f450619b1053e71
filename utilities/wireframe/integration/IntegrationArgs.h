#pragma once
// What a mesh tool tells the other tools when it is about to change, or has changed, a mesh: the
// scene object and the mesh concerned. A handler asked before a change may set Cancel to stop it.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Mesh;
}

namespace Tavrin::Utilities::WireFrame::Integration {

struct IntegrationArgs {
    engine::Ref<engine::SceneObject> GameObject;
    std::shared_ptr<engine::Mesh> Mesh;
    bool Cancel = false;
};

using IntegrationHandler = std::function<void(IntegrationArgs&)>;

}  // namespace Tavrin::Utilities::WireFrame::Integration
