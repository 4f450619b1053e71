#pragma once
// SpriteRenderer: a flat picture in the scene, in the object's x-y plane facing the viewer, tinted
// by its colour. The sprite is a texture by name (see the renderer's sprite library); an empty
// name draws a plain quad of the colour. A lit sprite lies on a surface (a cube's number) and is
// shaded and shadowed as that surface is.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

class SpriteRenderer : public RenderComponent {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // world units before the transform's scale
    int sortingOrder = 0;  // higher draws later, over lower
    bool lit = false;

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;
};

}  // namespace engine
