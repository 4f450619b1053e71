#pragma once
// SkinnedMeshRenderer: draws a shared mesh that carries bone weights. The engine has no skeletons
// yet, so the mesh is drawn in its rest pose, where the object is.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShader.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class SkinnedMeshRenderer : public RenderComponent {
public:
    std::shared_ptr<Mesh> sharedMesh;
    glm::vec4 color{1.0f};
    MeshShader shader = MeshShader::Lit;

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;
};

}  // namespace engine
