#pragma once
// Static mesh helpers: the centre of mass and of the bounds, moving a mesh's pivot (the origin its
// vertices are measured from) with or without its object and colliders, and splitting a mesh by
// submesh. Meshes are shared, so every operation that changes a mesh's vertices returns a new mesh
// and leaves the given one as it was.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavrin::Utilities::WireFrame::MeshTools {

class MeshUtils {
public:
    // The centre of mass of the solid the triangles close (by signed tetrahedra from the origin);
    // the zero vector when they enclose no volume.
    static glm::vec3 CenterOfMass(const engine::Mesh& mesh);
    // Of the object's mesh (its MeshFilter's), in world space; an object without a mesh gives its
    // own position.
    static glm::vec3 CenterOfMass(const engine::SceneObject& gameObject);
    // Recalculates the mesh's bounds and gives their centre.
    static glm::vec3 BoundsCenter(engine::Mesh& mesh);
    static glm::vec3 BoundsCenter(const engine::SceneObject& gameObject);

    // A copy, named as the mesh, with every vertex moved by offset (submeshes kept when there are
    // two or more, merged into one otherwise).
    static std::shared_ptr<engine::Mesh> EditPivot(const std::shared_ptr<engine::Mesh>& mesh,
                                                   const glm::vec3& offset);
    // EditPivot by position - the bounds centre.
    static std::shared_ptr<engine::Mesh> SetPivot(const std::shared_ptr<engine::Mesh>& mesh,
                                                  const glm::vec3& position);
    // The same, and the transform moves the other way, so that the new mesh, once the transform
    // shows it, stands where the old one stood.
    static std::shared_ptr<engine::Mesh> SetPivot(engine::Transform& transform,
                                                  const std::shared_ptr<engine::Mesh>& mesh,
                                                  const glm::vec3& position);
    // Moves the transform's pivot by -worldOffset and keeps what it shows in place: its mesh is
    // replaced by a copy moved by the offset in the transform's local frame, and so is each given
    // mesh collider's mesh; a box, sphere or capsule collider's centre moves by that local offset.
    static void EditPivot(engine::Transform& transform, const glm::vec3& worldOffset,
                          const std::vector<engine::Collider*>& colliders);

    // The mesh itself (one element) below two submeshes, else one ExtractSubmesh per submesh.
    static std::vector<std::shared_ptr<engine::Mesh>> Separate(
        const std::shared_ptr<engine::Mesh>& mesh);
    // A new mesh of that submesh's triangles and only the vertices they use, in order of first
    // use. A submesh of another topology is not split: a warning, and the mesh itself comes back.
    // A submesh index out of range throws std::out_of_range.
    static std::shared_ptr<engine::Mesh> ExtractSubmesh(const std::shared_ptr<engine::Mesh>& mesh,
                                                        int submeshIndex);
};

}  // namespace Tavrin::Utilities::WireFrame::MeshTools
