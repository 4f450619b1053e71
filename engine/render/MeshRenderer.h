#pragma once
// MeshRenderer: a solid, lit shape in the colour of its material, sized by its transform (the box
// is the unit cube centred on the object). With a MeshFilter on its object it draws the filter's
// mesh instead, in its vertex colours times the material colour, shaded as `shader` says.
#include <glm/vec4.hpp>

#include "engine/render/MeshShader.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class MeshShape { Box };

class MeshRenderer : public RenderComponent {
public:
    MeshShape mesh = MeshShape::Box;
    glm::vec4 color{1.0f};
    MeshShader shader = MeshShader::Lit;

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;
};

}  // namespace engine
