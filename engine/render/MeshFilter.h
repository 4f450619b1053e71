#pragma once
// MeshFilter: which mesh its object shows. A MeshRenderer on the same object draws this mesh
// instead of its built-in box. The mesh is shared: changing it changes every object that holds it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    void Describe(nlohmann::ordered_json& state) const override;
};

}  // namespace engine
