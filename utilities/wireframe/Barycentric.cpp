/*
 * Colours mesh vertices in one greedy pass over the triangles, then repairs the triangles the pass
 * could not settle. Start hands each distinct mesh of its object to CalculateBarycentric, which
 * gets the colours and a list of conflicting triangles from GetBarycentricCoordinates. With no
 * conflicts only the colours are written. Otherwise positions, attributes, colours and indices are
 * extended together in local copies and then written back to the same mesh.
 */
#include "utilities/wireframe/Barycentric.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Tavrin::Utilities::WireFrame {

namespace {

// Zero means not marked yet and excludes nothing: (0, 0) gives 1, (1, 0) gives 2 and (1, 2) gives
// 3.
int LowestFreeMarker(int other1, int other2) {
    for (int m = 1; m <= 3; ++m) {
        if (m != other1 && m != other2) return m;
    }
    return 3;  // unreachable: two markers leave one of three free
}

// Carries a vertex's attribute over to a copy, for attributes kept for every vertex so far (they
// grow with the positions).
template <class T>
void CopyVertex(std::vector<T>& attribute, std::size_t vertexCount, int from) {
    // A full-length attribute puts its copy at index vertexCount, the same index the new position
    // gets. An absent one stays empty.
    if (attribute.size() == vertexCount)
        attribute.push_back(attribute[static_cast<std::size_t>(from)]);
}

}  // namespace

// A marker is never changed once given, so the triangle order decides which triangles conflict.
// Triangles (0,1,2), (0,3,4), (1,3,5) mark vertices 0 to 4 as 1, 2, 3, 2, 3; the third triangle
// then has 2 at both vertex 1 and vertex 3, and its offset 6 goes into err.
std::vector<engine::Color32> Barycentric::GetBarycentricCoordinates(int verticesLength,
                                                                    const std::vector<int>& tris,
                                                                    std::vector<int>& err) {
    // The marker list is never resized afterwards, so the references that the lambda returns stay
    // valid.
    std::vector<int> marker(static_cast<std::size_t>(std::max(verticesLength, 0)), 0);
    auto at = [&](int vertex) -> int& {
        if (vertex < 0 || vertex >= verticesLength)
            throw std::out_of_range("Barycentric: index " + std::to_string(vertex) +
                                    " is outside the " + std::to_string(verticesLength) +
                                    " vertices");
        return marker[static_cast<std::size_t>(vertex)];
    };
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        int& a = at(tris[i]);
        int& b = at(tris[i + 1]);
        int& c = at(tris[i + 2]);
        // Each corner is filled with regard to the two others, including those set just before, so
        // a wholly new triangle gets 1, 2, 3.
        if (a == 0) a = LowestFreeMarker(b, c);
        if (b == 0) b = LowestFreeMarker(a, c);
        if (c == 0) c = LowestFreeMarker(a, b);
        // Also catches a triangle that names one vertex twice, since both references then show the
        // same marker.
        if (a == b || b == c || a == c) err.push_back(static_cast<int>(i));
    }
    std::vector<engine::Color32> colors(marker.size());
    // Vertices that no triangle uses keep marker 0 and the default colour.
    for (std::size_t v = 0; v < marker.size(); ++v) {
        if (marker[v] > 0) colors[v] = palette[static_cast<std::size_t>(marker[v] - 1)];
    }
    return colors;
}

void Barycentric::CalculateBarycentric(engine::Mesh& mesh) {
    std::vector<int> tris = mesh.triangles();
    std::vector<int> err;
    std::vector<engine::Color32> colors = GetBarycentricCoordinates(mesh.vertexCount(), tris, err);
    if (err.empty()) {
        mesh.SetColors32(colors);
        return;
    }
    std::vector<glm::vec3> positions = mesh.vertices();
    std::vector<glm::vec3> normals = mesh.normals();
    std::vector<glm::vec4> tangents = mesh.tangents();
    std::vector<glm::vec2> uvs[engine::Mesh::kUvChannels];
    for (int c = 0; c < engine::Mesh::kUvChannels; ++c)
        uvs[c] = mesh.uv(c);
    std::vector<engine::BoneWeight> weights = mesh.boneWeights();
    // Corners are copied instead of re-marked because neighbouring triangles still rely on the old
    // markers. With 6 vertices and offset 6, tris[6] to tris[8] become 6, 7 and 8, coloured red,
    // green and blue.
    for (int offset : err) {
        for (std::size_t k = 0; k < 3; ++k) {
            const int from = tris[static_cast<std::size_t>(offset) + k];
            const auto copy = static_cast<int>(positions.size());
            // Attributes of another length than the vertices are left as they were: a copy of
            // something that is not there for every vertex would read past it.
            const std::size_t now = positions.size();
            CopyVertex(normals, now, from);
            CopyVertex(tangents, now, from);
            for (auto& uv : uvs)
                CopyVertex(uv, now, from);
            CopyVertex(weights, now, from);
            positions.push_back(positions[static_cast<std::size_t>(from)]);
            tris[static_cast<std::size_t>(offset) + k] = copy;
            colors.push_back(palette[k]);
        }
    }
    // Vertices go in before the triangles, whose new indices lie beyond the old vertex count.
    mesh.SetVertices(std::move(positions));
    // Repair replaces indices but never adds any, so each triangle submesh takes back as many as
    // it had: sizes 6 and 3 take entries 0 to 5 and 6 to 8. This relies on triangles() joining the
    // triangle submeshes in order.
    std::size_t next = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        if (mesh.GetTopology(s) != engine::MeshTopology::Triangles) continue;
        const std::size_t n = mesh.GetIndices(s).size();
        mesh.SetTriangles(std::vector<int>(tris.begin() + static_cast<std::ptrdiff_t>(next),
                                           tris.begin() + static_cast<std::ptrdiff_t>(next + n)),
                          s);
        next += n;
    }
    mesh.SetColors32(colors);
    mesh.SetNormals(std::move(normals));
    mesh.SetTangents(std::move(tangents));
    for (int c = 0; c < engine::Mesh::kUvChannels; ++c)
        mesh.SetUVs(c, std::move(uvs[c]));
    mesh.SetBoneWeights(std::move(weights));
}

// The shared meshes are changed in place, so other objects that show them get the markers too.
void Barycentric::Start() {
    const engine::Mesh* done = nullptr;
    if (auto* filter = gameObject().GetComponent<engine::MeshFilter>();
        filter && filter->sharedMesh) {
        CalculateBarycentric(*filter->sharedMesh);
        done = filter->sharedMesh.get();
    }
    // One mesh shown by both would otherwise be rewritten twice, and gain vertices the second time.
    if (auto* skinned = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
        skinned && skinned->sharedMesh && skinned->sharedMesh.get() != done)
        CalculateBarycentric(*skinned->sharedMesh);
}

}  // namespace Tavrin::Utilities::WireFrame
