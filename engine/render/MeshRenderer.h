#pragma once
// MeshRenderer: a solid, lit shape in the colour of its material, sized by its transform (the box
// is the unit cube centred on the object).
#include <glm/vec4.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

enum class Mesh { Box };

class MeshRenderer : public RenderComponent {
public:
    Mesh mesh = Mesh::Box;
    glm::vec4 color{1.0f};

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;
};

}  // namespace engine
