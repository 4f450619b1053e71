#pragma once
// MeshRenderer: a solid, lit shape in the colour of its material, sized by its transform (the box
// is the unit cube centred on the object). Its edges are rounded by a share of its smallest side,
// so a long wall and a small cube both get a bevel that suits them; its finish says what the
// surface is made of.
#include <glm/vec4.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

enum class Mesh { Box };
enum class MeshFinish { Plastic, Wood };

class MeshRenderer : public RenderComponent {
public:
    Mesh mesh = Mesh::Box;
    glm::vec4 color{1.0f};
    float roundness = 0.08f;  // edge radius as a share of the smallest side; 0 is sharp
    MeshFinish finish = MeshFinish::Plastic;

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;
};

}  // namespace engine
