/*
 * Reports the renderer's look for a dump and adds it to the scene.
 */
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/RenderScene.h"

namespace engine {

void MeshRenderer::Describe(nlohmann::ordered_json& state) const {
    state["mesh"] = "Box";
    state["color"] = {color.r, color.g, color.b, color.a};
    // Written only when not Lit, so a missing key means Lit.
    if (shader != MeshShader::Lit) state["shader"] = MeshShaderName(shader);
}

void MeshRenderer::RegisterWith(RenderScene& scene) {
    scene.Add(*this);
}

}  // namespace engine
