#pragma once
// Mesh: the shape a renderer draws and a mesh collider is built from, shared between them (hold
// it by std::shared_ptr; MeshFilter::sharedMesh, MeshCollider::sharedMesh).
//
// Vertex attributes are separate arrays, each empty or of whatever length it was given; a reader
// uses an attribute only when its length equals the vertex count (the mesh tools report one that
// does not). Indices, on the other hand, always stay inside the vertex array: indices that reach
// past it, or positions fewer than the indices reach, are refused with an error line, so that no
// reader ever checks them. Colours are kept once and read in either form (floats or bytes).
// Every change counts up version(), so that a drawing backend knows when to upload again.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/BoneWeight.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color32.h"
#include "engine/render/MeshTopology.h"

namespace engine {

class Mesh {
public:
    static constexpr int kUvChannels = 4;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    // ---- vertices
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    // False (and an error line) when the indices reach past the new positions.
    bool SetVertices(std::vector<glm::vec3> positions);
    const std::vector<glm::vec3>& normals() const { return _normals; }
    void SetNormals(std::vector<glm::vec3> normals);
    const std::vector<glm::vec4>& tangents() const { return _tangents; }
    void SetTangents(std::vector<glm::vec4> tangents);
    // Texture coordinates, channels 0 to 3 (another channel throws std::out_of_range).
    const std::vector<glm::vec2>& uv(int channel) const;
    void SetUVs(int channel, std::vector<glm::vec2> uvs);
    const std::vector<glm::vec4>& colors() const { return _colors; }
    void SetColors(std::vector<glm::vec4> colors);
    std::vector<Color32> colors32() const;
    void SetColors32(const std::vector<Color32>& colors);
    const std::vector<BoneWeight>& boneWeights() const { return _boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> weights);

    // ---- submeshes (a new mesh has one, empty, of triangles)
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Added submeshes are empty triangle lists; removed ones are gone with their indices.
    void SetSubMeshCount(int count);
    // A submesh out of range throws std::out_of_range.
    const std::vector<int>& GetIndices(int subMesh) const;
    MeshTopology GetTopology(int subMesh) const;
    // False (and an error line, the submesh unchanged) for a submesh out of range, an index
    // outside the vertex array, or a count that does not make whole shapes. Recalculates bounds.
    bool SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh);
    bool SetTriangles(std::vector<int> triangles, int subMesh) {
        return SetIndices(std::move(triangles), MeshTopology::Triangles, subMesh);
    }
    // The indices of every triangle submesh, one after the other in submesh order.
    std::vector<int> triangles() const;

    // ---- derived data
    const Bounds& bounds() const { return _bounds; }
    // The box around every vertex (zero size at the origin for no vertices).
    void RecalculateBounds();
    // Area-weighted face normals averaged at each vertex of the triangle submeshes.
    void RecalculateNormals();
    // Every vertex, attribute and index goes; the name stays. One empty submesh remains.
    void Clear();

    std::uint64_t version() const { return _version; }

private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    int HighestIndex() const;
    void Changed() { ++_version; }

    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _tangents;
    std::vector<glm::vec2> _uv[kUvChannels];
    std::vector<glm::vec4> _colors;
    std::vector<BoneWeight> _boneWeights;
    std::vector<SubMesh> _subMeshes{1};
    Bounds _bounds;
    std::uint64_t _version = 0;
};

// What a dump shows of a component's mesh: its name, vertex and submesh counts (null for none).
void DescribeMesh(const Mesh* mesh, nlohmann::ordered_json& state);

}  // namespace engine
