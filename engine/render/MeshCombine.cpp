/*
 * Joins the chosen submeshes of several meshes into one mesh. A first pass over the parts finds
 * which attributes the result carries; a second appends vertices, attributes and shifted indices
 * to local arrays. Only then is the target cleared and filled, so it may itself be the mesh of one
 * of the parts.
 */
#include "engine/render/MeshCombine.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Appends a part's attribute, or `fill` for each of its vertices when the part lacks it in full.
template <class T, class Convert>
void AppendAttribute(std::vector<T>& out, const std::vector<T>& part, std::size_t count,
                     const T& fill, Convert&& convert) {
    // Either branch adds exactly `count` entries, which keeps the attribute in step with the
    // positions. A part with 8 vertices but 5 normals gets 8 fills, and its 5 are ignored.
    if (part.size() == count) {
        for (const T& value : part)
            out.push_back(convert(value));
    } else {
        out.insert(out.end(), count, fill);
    }
}

// Takes the getter as a member pointer, so one loop serves normals, tangents, colours and bone
// weights. Texture coordinates need a channel argument and are scanned separately. Empty arrays
// don't count, even on a mesh without vertices.
template <class T>
bool AnyHas(const std::vector<CombineInstance>& parts, const std::vector<T>& (Mesh::*get)() const) {
    for (const CombineInstance& p : parts) {
        if (p.mesh && !((*p.mesh).*get)().empty() &&
            ((*p.mesh).*get)().size() == static_cast<std::size_t>(p.mesh->vertexCount()))
            return true;
    }
    return false;
}

}  // namespace

void CombineMeshes(Mesh& into, const std::vector<CombineInstance>& parts, bool mergeSubMeshes,
                   bool useMatrices) {
    // This must be known before the first part is copied: if only the third part has normals, the
    // first two already need their fills.
    const bool normals = AnyHas(parts, &Mesh::normals);
    const bool tangents = AnyHas(parts, &Mesh::tangents);
    const bool colors = AnyHas(parts, &Mesh::colors);
    const bool weights = AnyHas(parts, &Mesh::boneWeights);
    bool uvs[Mesh::kUvChannels] = {};
    for (const CombineInstance& p : parts) {
        for (int c = 0; c < Mesh::kUvChannels && p.mesh; ++c)
            uvs[c] =
                uvs[c] || (!p.mesh->uv(c).empty() &&
                           p.mesh->uv(c).size() == static_cast<std::size_t>(p.mesh->vertexCount()));
    }

    std::vector<glm::vec3> outPositions, outNormals;
    std::vector<glm::vec4> outTangents, outColors;
    std::vector<glm::vec2> outUv[Mesh::kUvChannels];
    std::vector<BoneWeight> outWeights;
    struct Piece {
        std::vector<int> indices;
        MeshTopology topology;
    };
    std::vector<Piece> pieces;
    for (const CombineInstance& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        // This check and the topology check come before anything is appended, so a part left out
        // adds no stray vertices or attributes.
        if (p.subMeshIndex < 0 || p.subMeshIndex >= m.subMeshCount()) {
            Log::Warning("CombineMeshes: mesh " + m.name + " has no submesh " +
                         std::to_string(p.subMeshIndex) + "; left out");
            continue;
        }
        const MeshTopology topology = m.GetTopology(p.subMeshIndex);
        // The first part that was accepted sets the topology, not simply the first in the list.
        if (mergeSubMeshes && !pieces.empty() && topology != pieces.front().topology) {
            Log::Warning(std::string("CombineMeshes: a submesh of ") + MeshTopologyName(topology) +
                         " cannot join one of " + MeshTopologyName(pieces.front().topology) +
                         "; left out");
            continue;
        }
        const glm::mat4 matrix = useMatrices ? p.transform : glm::mat4(1.0f);
        const glm::mat3 linear(matrix);
        // Normals need the inverse transpose to stay perpendicular under uneven scale. Stretching
        // x by 2 takes normal (1,1,0) to (0.5,1,0), still at right angles to the surface direction
        // (1,-1,0), which becomes (2,-1,0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        // Must be read before this part's vertices are appended, as it is the place of its first
        // vertex in the result.
        const auto base = static_cast<int>(outPositions.size());
        const auto n = static_cast<std::size_t>(m.vertexCount());
        for (const glm::vec3& v : m.vertices())
            outPositions.push_back(glm::vec3(matrix * glm::vec4(v, 1.0f)));
        // Scale in the matrix changes lengths, so directions are brought back to length 1; a zero
        // vector stays zero instead of becoming NaN.
        auto unit = [](const glm::vec3& v) {
            const float len = glm::length(v);
            return len > 0.0f ? v / len : v;
        };
        if (normals)
            AppendAttribute(outNormals, m.normals(), n, glm::vec3(0.0f),
                            [&](const glm::vec3& v) { return unit(normalMatrix * v); });
        if (tangents)
            AppendAttribute(outTangents, m.tangents(), n, glm::vec4(0.0f), [&](const glm::vec4& t) {
                // A tangent lies in the surface, so it moves with the plain linear part; w is no
                // direction and passes through unchanged.
                return glm::vec4(unit(linear * glm::vec3(t)), t.w);
            });
        if (colors)
            AppendAttribute(outColors, m.colors(), n, glm::vec4(1.0f),
                            [](const glm::vec4& c) { return c; });
        for (int c = 0; c < Mesh::kUvChannels; ++c) {
            if (uvs[c])
                AppendAttribute(outUv[c], m.uv(c), n, glm::vec2(0.0f),
                                [](const glm::vec2& v) { return v; });
        }
        if (weights)
            AppendAttribute(outWeights, m.boneWeights(), n, BoneWeight{},
                            [](const BoneWeight& w) { return w; });
        std::vector<int> indices = m.GetIndices(p.subMeshIndex);
        // After a part of 24 vertices, index 3 of the next part becomes 27.
        for (int& i : indices)
            i += base;
        if (mergeSubMeshes && !pieces.empty()) {
            pieces.front().indices.insert(pieces.front().indices.end(), indices.begin(),
                                          indices.end());
        } else {
            pieces.push_back({std::move(indices), topology});
        }
    }

    // The order matters. Clearing first drops the old indices, which could make SetVertices refuse
    // a shorter array. Positions and the submesh count must then be in place before SetIndices,
    // which checks against both.
    into.Clear();
    into.SetVertices(std::move(outPositions));
    into.SetNormals(std::move(outNormals));
    into.SetTangents(std::move(outTangents));
    into.SetColors(std::move(outColors));
    for (int c = 0; c < Mesh::kUvChannels; ++c)
        into.SetUVs(c, std::move(outUv[c]));
    into.SetBoneWeights(std::move(outWeights));
    // With no piece left, the result still has one empty submesh, like a new mesh.
    into.SetSubMeshCount(std::max<int>(1, static_cast<int>(pieces.size())));
    for (std::size_t s = 0; s < pieces.size(); ++s)
        into.SetIndices(std::move(pieces[s].indices), pieces[s].topology, static_cast<int>(s));
    into.RecalculateBounds();
}

}  // namespace engine
