/*
 * Registers a component with its world's scene on the first enable only, so enabling again adds no
 * duplicate.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void RenderComponent::OnEnable() {
    if (_registered) return;
    _registered = true;
    RegisterWith(RenderScene::Install(world()));
}

}  // namespace engine
