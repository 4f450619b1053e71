/*
 * Measures meshes and rebuilds them with shifted vertices or by submesh. Both SetPivot overloads
 * turn a wanted position into an offset from the bounds centre and pass it to EditPivot, which
 * splits the mesh with Separate, shifts the parts and combines them into a new mesh. The overloads
 * that take a transform also move it by the opposite world offset, so that the shape stays in
 * place. ExtractSubmesh does the splitting, renumbering vertices and carrying their attributes
 * along.
 */
#include "utilities/wireframe/meshtools/MeshUtils.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"

namespace Tavrin::Utilities::WireFrame::MeshTools {

namespace {

// The pointer is borrowed from the filter; it is null without a filter or without a mesh in it.
const engine::Mesh* MeshOf(const engine::SceneObject& gameObject) {
    const auto* filter = gameObject.GetComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

// Keeps an attribute of the vertex count, picked in the new order; warns for one of another
// length (and leaves it out).
template <class T>
std::vector<T> Pick(const std::vector<T>& attribute, std::size_t vertexCount,
                    const std::vector<int>& order, std::initializer_list<const char*> warnings) {
    std::vector<T> out;
    // An absent attribute is normal and gives no warning.
    if (attribute.empty()) return out;
    if (attribute.size() != vertexCount) {
        for (const char* w : warnings)
            engine::Log::Warning(w);
        return out;
    }
    out.reserve(order.size());
    // Entry i of the result is the attribute of old vertex order[i], so every attribute picked
    // with the same order stays in step.
    for (int old : order)
        out.push_back(attribute[static_cast<std::size_t>(old)]);
    return out;
}

}  // namespace

glm::vec3 MeshUtils::CenterOfMass(const engine::Mesh& mesh) {
    const std::vector<int> tris = mesh.triangles();
    const std::vector<glm::vec3>& v = mesh.vertices();
    float volume = 0.0f;
    glm::vec3 weighted(0.0f);
    // Each triangle forms a tetrahedron with the origin. Those facing the other way count
    // negative, so the space between the origin and the solid cancels out, even when the origin
    // lies outside.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3& p1 = v[static_cast<std::size_t>(tris[i])];
        const glm::vec3& p2 = v[static_cast<std::size_t>(tris[i + 1])];
        const glm::vec3& p3 = v[static_cast<std::size_t>(tris[i + 2])];
        // Corners (1,0,0), (0,1,0), (0,0,1) give 1/6; with two of them swapped, -1/6.
        const float tetra = glm::dot(p1, glm::cross(p2, p3)) / 6.0f;
        volume += tetra;
        // The tetrahedron's centre is the mean of four corners, and the fourth is the origin,
        // hence the quarter of a sum of three.
        weighted += (p1 + p2 + p3) * 0.25f * tetra;
    }
    // A mesh wound inside out gives the same centre, as both sums change sign.
    return volume != 0.0f ? weighted / volume : glm::vec3(0.0f);
}

glm::vec3 MeshUtils::CenterOfMass(const engine::SceneObject& gameObject) {
    const engine::Mesh* mesh = MeshOf(gameObject);
    const glm::vec3 local = mesh ? CenterOfMass(*mesh) : glm::vec3(0.0f);
    return gameObject.transform().TransformPoint(local);
}

glm::vec3 MeshUtils::BoundsCenter(engine::Mesh& mesh) {
    // This updates the bounds stored in the given mesh, though not its vertices.
    mesh.RecalculateBounds();
    return mesh.bounds().center;
}

glm::vec3 MeshUtils::BoundsCenter(const engine::SceneObject& gameObject) {
    const auto* filter = gameObject.GetComponent<engine::MeshFilter>();
    const glm::vec3 local =
        filter && filter->sharedMesh ? BoundsCenter(*filter->sharedMesh) : glm::vec3(0.0f);
    return gameObject.transform().TransformPoint(local);
}

std::shared_ptr<engine::Mesh> MeshUtils::EditPivot(const std::shared_ptr<engine::Mesh>& mesh,
                                                   const glm::vec3& offset) {
    if (!mesh) return nullptr;
    std::vector<engine::CombineInstance> parts;
    // Each triangle submesh becomes a part of its own, so a vertex used by two of them is taken
    // into both.
    for (const std::shared_ptr<engine::Mesh>& part : Separate(mesh))
        parts.push_back({part, 0, glm::translate(glm::mat4(1.0f), offset)});
    auto moved = std::make_shared<engine::Mesh>(mesh->name);
    engine::CombineMeshes(*moved, parts, mesh->subMeshCount() < 2);
    return moved;
}

std::shared_ptr<engine::Mesh> MeshUtils::SetPivot(const std::shared_ptr<engine::Mesh>& mesh,
                                                  const glm::vec3& position) {
    if (!mesh) return nullptr;
    // With the bounds centre at (1,0,0) and position (0,0,0), every vertex moves by (-1,0,0),
    // which puts the centre on position.
    return EditPivot(mesh, position - BoundsCenter(*mesh));
}

std::shared_ptr<engine::Mesh> MeshUtils::SetPivot(engine::Transform& transform,
                                                  const std::shared_ptr<engine::Mesh>& mesh,
                                                  const glm::vec3& position) {
    if (!mesh) return nullptr;
    const glm::vec3 offset = position - BoundsCenter(*mesh);
    std::shared_ptr<engine::Mesh> moved = EditPivot(mesh, offset);
    // The zero w leaves out the translation, since an offset is a direction and not a point.
    const glm::vec3 worldOffset =
        glm::vec3(transform.localToWorldMatrix() * glm::vec4(offset, 0.0f));
    // With scale 2 and no rotation, an offset of (1,0,0) shifts the shape by (2,0,0) in the world,
    // so the transform goes back by that much.
    transform.SetPosition(transform.position() - worldOffset);
    return moved;
}

// The scale must not be zero on any axis, because the matrix is inverted. The colliders are
// expected to sit on this transform, as the offset is worked out in its frame. With scale 2 and no
// rotation, a worldOffset of (2,0,0) gives a local offset of (1,0,0).
void MeshUtils::EditPivot(engine::Transform& transform, const glm::vec3& worldOffset,
                          const std::vector<engine::Collider*>& colliders) {
    // The whole linear part (rotation and scale), so that the moved copy lands exactly where the
    // pivot's move takes it back from.
    const glm::vec3 local = glm::inverse(glm::mat3(transform.localToWorldMatrix())) * worldOffset;
    // The old mesh is remembered so that colliders using it can be recognised after the filter has
    // been switched to the copy.
    std::shared_ptr<engine::Mesh> original, moved;
    if (auto* filter = transform.gameObject().GetComponent<engine::MeshFilter>();
        filter && filter->sharedMesh) {
        original = filter->sharedMesh;
        moved = EditPivot(original, local);
        filter->sharedMesh = moved;
    }
    for (engine::Collider* collider : colliders) {
        if (!collider) continue;
        if (auto* meshCollider = dynamic_cast<engine::MeshCollider*>(collider)) {
            const std::shared_ptr<engine::Mesh>& own = meshCollider->sharedMesh();
            if (!own) continue;
            // A collider that shared the filter's mesh shares the new copy as well; another mesh
            // gets a moved copy of its own.
            meshCollider->SetSharedMesh(own == original ? moved : EditPivot(own, local));
        } else if (dynamic_cast<engine::BoxCollider*>(collider) ||
                   dynamic_cast<engine::SphereCollider*>(collider) ||
                   dynamic_cast<engine::CapsuleCollider*>(collider)) {
            // These shapes have no mesh to shift, so the centre takes the offset. Other collider
            // kinds are left untouched.
            collider->SetCenter(collider->center() + local);
        }
    }
    transform.SetPosition(transform.position() - worldOffset);
}

std::vector<std::shared_ptr<engine::Mesh>> MeshUtils::Separate(
    const std::shared_ptr<engine::Mesh>& mesh) {
    // A null mesh gives a list with one null element, not an empty list.
    if (!mesh || mesh->subMeshCount() < 2) return {mesh};
    std::vector<std::shared_ptr<engine::Mesh>> parts;
    for (int s = 0; s < mesh->subMeshCount(); ++s)
        parts.push_back(ExtractSubmesh(mesh, s));
    return parts;
}

std::shared_ptr<engine::Mesh> MeshUtils::ExtractSubmesh(const std::shared_ptr<engine::Mesh>& mesh,
                                                        int submeshIndex) {
    if (!mesh) return nullptr;
    if (submeshIndex < 0 || submeshIndex >= mesh->subMeshCount())
        throw std::out_of_range("ExtractSubmesh: mesh " + mesh->name + " has no submesh " +
                                std::to_string(submeshIndex));
    const engine::MeshTopology topology = mesh->GetTopology(submeshIndex);
    if (topology != engine::MeshTopology::Triangles) {
        engine::Log::Warning(
            std::string("Extract Submesh method could handle triangle topology only. Current "
                        "topology is ") +
            engine::MeshTopologyName(topology) + ". Mesh name " + mesh->name + " submeshIndex " +
            std::to_string(submeshIndex));
        // This is the same shared object and not a copy, so changing it changes the source.
        return mesh;
    }
    // New numbers in order of first use.
    std::vector<int> order;
    std::unordered_map<int, int> renumbered;
    std::vector<int> triangles = mesh->GetIndices(submeshIndex);
    // Indices 7,3,9,9,3,4 become 0,1,2,2,1,3, and order becomes 7,3,9,4.
    for (int& index : triangles) {
        // The current size of order is the next free number; try_emplace ignores it when the
        // vertex already has one.
        auto [it, fresh] = renumbered.try_emplace(index, static_cast<int>(order.size()));
        if (fresh) order.push_back(index);
        index = it->second;
    }
    // Attributes are checked against the source mesh's vertex count, not the smaller count of the
    // part.
    const auto n = static_cast<std::size_t>(mesh->vertexCount());
    auto part = std::make_shared<engine::Mesh>(mesh->name);
    part->SetVertices(Pick(mesh->vertices(), n, order, {}));
    part->SetColors(
        Pick(mesh->colors(), n, order,
             {"colors.Length != vertices.Length", "colors32.Length != vertices.Length"}));
    part->SetBoneWeights(
        Pick(mesh->boneWeights(), n, order, {"boneWeights.Length != vertices.Length"}));
    part->SetNormals(Pick(mesh->normals(), n, order, {"normals.Length != vertices.Length"}));
    part->SetTangents(Pick(mesh->tangents(), n, order, {"tangents.Length != vertices.Length"}));
    // Each channel needs its text here: raising kUvChannels alone would leave null entries.
    const char* uvWarnings[engine::Mesh::kUvChannels] = {
        "uv.Length != vertices.Length", "uv2.Length != vertices.Length",
        "uv3.Length != vertices.Length", "uv4.Length != vertices.Length"};
    for (int c = 0; c < engine::Mesh::kUvChannels; ++c)
        part->SetUVs(c, Pick(mesh->uv(c), n, order, {uvWarnings[c]}));
    // The renumbered indices refer to the picked vertices, which are therefore set before them.
    part->SetTriangles(std::move(triangles), 0);
    return part;
}

}  // namespace Tavrin::Utilities::WireFrame::MeshTools
