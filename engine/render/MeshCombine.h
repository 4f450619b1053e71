#pragma once
// Combining meshes: each part brings all the vertices of its mesh, moved by its matrix, and the
// indices of one of its submeshes. Merged, the parts' indices make one submesh (of the first part's
// topology; a part of another topology is left out with a warning); not merged, each part is a
// submesh of its own. An attribute that some part has in full is kept, filled with zeros (white for
// colours) for the parts that lack it.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

class Mesh;

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    glm::mat4 transform{1.0f};
};

// Replaces what `into` holds (its name stays) by the combination of the parts.
void CombineMeshes(Mesh& into, const std::vector<CombineInstance>& parts,
                   bool mergeSubMeshes = true, bool useMatrices = true);

}  // namespace engine
