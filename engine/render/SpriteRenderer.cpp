/*
 * Reports the sprite name and RGBA tint as JSON state and adds the renderer to the scene's sprite
 * list.
 */
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/RenderScene.h"

namespace engine {

void SpriteRenderer::Describe(nlohmann::ordered_json& state) const {
    state["sprite"] = sprite;
    state["color"] = {color.r, color.g, color.b, color.a};
}

void SpriteRenderer::RegisterWith(RenderScene& scene) {
    scene.Add(*this);
}

}  // namespace engine
