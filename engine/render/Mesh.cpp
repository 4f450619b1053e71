/*
 * Stores a mesh's arrays and guards the one rule that readers rely on: no index reaches past the
 * vertices. SetVertices and SetIndices check it from their two sides, and both test before they
 * write, so a refused call leaves the mesh as it was. Positions must therefore be set before the
 * indices that use them. Changes made through the methods end in Changed(), which moves the
 * version on.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Runs before _uv is indexed, since a plain array has no bounds check of its own.
void CheckChannel(int channel) {
    if (channel < 0 || channel >= Mesh::kUvChannels)
        throw std::out_of_range("Mesh: texture coordinate channel " + std::to_string(channel) +
                                " is not 0 to 3");
}
}  // namespace

glm::vec4 ToColor(Color32 c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

Color32 ToColor32(const glm::vec4& c) {
    auto byte = [](float v) {
        // The cast cuts off the fraction, so adding 0.5 first makes it round: 0.5 becomes 127.5,
        // then 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

const char* MeshTopologyName(MeshTopology topology) {
    switch (topology) {
        case MeshTopology::Triangles:
            return "Triangles";
        case MeshTopology::Quads:
            return "Quads";
        case MeshTopology::Lines:
            return "Lines";
        case MeshTopology::LineStrip:
            return "LineStrip";
        case MeshTopology::Points:
            return "Points";
    }
    return "Unknown";
}

// SetIndices divides by this, so it must not be 0. A line strip and points get 1, which lets any
// count of indices pass.
int IndicesPerShape(MeshTopology topology) {
    switch (topology) {
        case MeshTopology::Triangles:
            return 3;
        case MeshTopology::Quads:
            return 4;
        case MeshTopology::Lines:
            return 2;
        default:
            return 1;
    }
}

// Only positions are replaced: the bounds keep their old value until RecalculateBounds or
// SetIndices runs, and attributes of another length stay as they are.
bool Mesh::SetVertices(std::vector<glm::vec3> positions) {
    const int highest = HighestIndex();
    // With a highest index of 5, four positions are refused and six pass. The cast keeps the
    // comparison signed; otherwise the -1 of a mesh without indices would turn into a huge number
    // and refuse all arrays.
    if (highest >= static_cast<int>(positions.size())) {
        Log::Error("Mesh " + name + ": " + std::to_string(positions.size()) +
                   " vertices are fewer than the indices reach (" + std::to_string(highest + 1) +
                   "); the vertices are unchanged");
        return false;
    }
    _vertices = std::move(positions);
    Changed();
    return true;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    Changed();
}

void Mesh::SetTangents(std::vector<glm::vec4> tangents) {
    _tangents = std::move(tangents);
    Changed();
}

const std::vector<glm::vec2>& Mesh::uv(int channel) const {
    CheckChannel(channel);
    return _uv[channel];
}

void Mesh::SetUVs(int channel, std::vector<glm::vec2> uvs) {
    CheckChannel(channel);
    _uv[channel] = std::move(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    _colors = std::move(colors);
    Changed();
}

std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(_colors.size());
    for (const glm::vec4& c : _colors)
        out.push_back(ToColor32(c));
    return out;
}

// The bytes are not kept: they are stored as floats, and colors32() converts them back on each
// call.
void Mesh::SetColors32(const std::vector<Color32>& colors) {
    _colors.clear();
    _colors.reserve(colors.size());
    for (Color32 c : colors)
        _colors.push_back(ToColor(c));
    Changed();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    _boneWeights = std::move(weights);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count is taken as 0, which leaves no submesh for SetIndices to fill.
    _subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    Changed();
}

// Returns a reference into the submesh, so a caller that needs the list beyond the next change to
// the submeshes must copy it.
const std::vector<int>& Mesh::GetIndices(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("Mesh " + name + ": no submesh " + std::to_string(subMesh));
    return _subMeshes[static_cast<std::size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("Mesh " + name + ": no submesh " + std::to_string(subMesh));
    return _subMeshes[static_cast<std::size_t>(subMesh)].topology;
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh) {
    const std::string where = "Mesh " + name + " submesh " + std::to_string(subMesh) + ": ";
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error(where + "out of range of " + std::to_string(subMeshCount()) + " submeshes");
        return false;
    }
    // Seven indices as triangles leave a remainder of 1 and are refused. An empty list passes and
    // empties the submesh.
    if (indices.size() % static_cast<std::size_t>(IndicesPerShape(topology)) != 0) {
        Log::Error(where + std::to_string(indices.size()) + " indices do not make whole " +
                   MeshTopologyName(topology));
        return false;
    }
    for (int i : indices) {
        if (i < 0 || i >= vertexCount()) {
            Log::Error(where + "index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertexCount()) + " vertices");
            return false;
        }
    }
    SubMesh& s = _subMeshes[static_cast<std::size_t>(subMesh)];
    s.indices = std::move(indices);
    s.topology = topology;
    // Counts the version up as well, so one successful call raises it by two. Compare versions for
    // being different, not for a step of one.
    RecalculateBounds();
    Changed();
    return true;
}

// Submeshes of other topologies are skipped, not split up, so quads add nothing here or to
// RecalculateNormals.
std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    for (const SubMesh& s : _subMeshes) {
        if (s.topology == MeshTopology::Triangles)
            out.insert(out.end(), s.indices.begin(), s.indices.end());
    }
    return out;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
    } else {
        // Starting from the first vertex rather than zero keeps the origin out of the box.
        // Vertices (1,2,0) and (3,2,4) give centre (2,2,2) and extents (1,0,2).
        glm::vec3 lo = _vertices.front(), hi = _vertices.front();
        for (const glm::vec3& v : _vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        _bounds = Bounds::FromMinMax(lo, hi);
    }
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(_vertices.size(), glm::vec3(0.0f));
    const std::vector<int> tris = triangles();
    // Triangle submeshes hold whole triples, so joining them never mixes corners of two. Writing i
    // + 2 on the left avoids an unsigned underflow when the list is empty.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
                   c = static_cast<std::size_t>(tris[i + 2]);
        // Left-handed layout: a triangle wound clockwise as seen faces the viewer.
        const glm::vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // The cross product is as long as twice the triangle's area, so adding it unnormalized
        // gives larger faces more weight. Corners (0,0,0), (0,1,0), (1,0,0) add (0,0,-1), towards
        // a viewer who looks along +z.
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (glm::vec3& n : sums) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, gets a zero normal; dividing
        // by its length would give NaN.
        n = len > 0.0f ? n / len : glm::vec3(0.0f);
    }
    _normals = std::move(sums);
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _tangents.clear();
    for (auto& channel : _uv)
        channel.clear();
    _colors.clear();
    _boneWeights.clear();
    // The indices go together with the vertices, or they would point into an empty array. The
    // version is not reset but counts on, so a holder of an old number still sees a change.
    _subMeshes.assign(1, SubMesh{});
    _bounds = {};
    Changed();
}

int Mesh::HighestIndex() const {
    // -1 stands for no indices at all, so that SetVertices then accepts any array, even an empty
    // one.
    int highest = -1;
    for (const SubMesh& s : _subMeshes) {
        for (int i : s.indices)
            highest = std::max(highest, i);
    }
    return highest;
}

void DescribeMesh(const Mesh* mesh, nlohmann::ordered_json& state) {
    // Without a mesh the two count keys are left out, not written as 0.
    if (!mesh) {
        state["mesh"] = nullptr;
        return;
    }
    state["mesh"] = mesh->name;
    state["vertexCount"] = mesh->vertexCount();
    state["subMeshCount"] = mesh->subMeshCount();
}

}  // namespace engine
