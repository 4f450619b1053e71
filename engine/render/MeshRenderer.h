#pragma once
// MeshRenderer: a solid, lit shape in the colour of its material, sized by its transform (the box
// is the unit cube centred on the object). Its edges are rounded by a share of its smallest side,
// so a long wall and a small cube both get a bevel that suits them; its finish says what the
// surface is made of. With a MeshFilter on its object it draws the filter's mesh instead, in its
// vertex colours times the material colour, shaded as `shader` says.
#include <glm/vec4.hpp>

#include "engine/render/MeshShader.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class MeshShape { Box };
enum class MeshFinish { Plastic, Wood };

class MeshRenderer : public RenderComponent {
public:
    MeshShape mesh = MeshShape::Box;
    glm::vec4 color{1.0f};
    MeshShader shader = MeshShader::Lit;
    float roundness = 0.08f;  // edge radius as a share of the smallest side; 0 is sharp
    MeshFinish finish = MeshFinish::Plastic;

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;
};

}  // namespace engine
