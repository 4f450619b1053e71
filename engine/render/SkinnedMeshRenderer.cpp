/*
 * Describes the mesh, tint and shader name as JSON state and adds the renderer to the scene's list
 * of skinned meshes.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/RenderScene.h"

namespace engine {

void SkinnedMeshRenderer::Describe(nlohmann::ordered_json& state) const {
    DescribeMesh(sharedMesh.get(), state);
    state["color"] = {color.r, color.g, color.b, color.a};
    state["shader"] = MeshShaderName(shader);
}

void SkinnedMeshRenderer::RegisterWith(RenderScene& scene) {
    scene.Add(*this);
}

}  // namespace engine
