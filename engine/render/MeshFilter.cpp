/*
 * Describes the held mesh through DescribeMesh, which also accepts null.
 */
#include "engine/render/MeshFilter.h"

#include <nlohmann/json.hpp>

namespace engine {

void MeshFilter::Describe(nlohmann::ordered_json& state) const {
    DescribeMesh(sharedMesh.get(), state);
}

}  // namespace engine
