// Barycentric markers: assignment with its conflicts, the rewrite that gives conflicting
// triangles vertices of their own, and the component that rewrites its object's meshes.
#include "utilities/wireframe/Barycentric.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/FrameDriver.h"

namespace {

using engine::Color32;
using Tavrin::Utilities::WireFrame::Barycentric;

// Palette entry n is the colour of marker n + 1, so markers 1, 2 and 3 are red, green and blue.
const Color32 kRed = Barycentric::palette[0];
const Color32 kGreen = Barycentric::palette[1];
const Color32 kBlue = Barycentric::palette[2];
// The colour of a vertex without a marker. Alpha can't tell it from a marked one, since red has
// alpha 0 too; the colour channels must be compared.
const Color32 kNone{0, 0, 0, 0};

// Triangles (0 1 2) and (1 2 3) mark 0, 1, 2 with 1, 2, 3 and 3 with 1; (0 3 4) then finds 0
// and 3 both marked 1 and cannot help it.
const std::vector<int> kForcedConflict = {0, 1, 2, 1, 2, 3, 0, 3, 4};

TEST(Barycentric, TrianglesSharingAnEdgeShareTheirMarkers) {
    std::vector<int> err;
    // Triangle (0 1 2) takes markers 1, 2, 3. In (2 1 3), vertices 2 and 1 already hold 3 and 2,
    // which leaves 1 for vertex 3. Vertex 4 is named by no triangle but still gets an entry,
    // because the result is sized by the vertex count.
    const auto colors = Barycentric::GetBarycentricCoordinates(5, {0, 1, 2, 2, 1, 3}, err);
    EXPECT_TRUE(err.empty()) << "no conflict";
    ASSERT_EQ(colors.size(), 5u) << "one colour a vertex";
    EXPECT_EQ(colors[0], kRed) << "the first triangle takes markers 1, 2, 3";
    EXPECT_EQ(colors[1], kGreen) << "the first triangle's second corner is green";
    EXPECT_EQ(colors[2], kBlue) << "the first triangle's third corner is blue";
    EXPECT_EQ(colors[3], kRed) << "the free vertex takes the marker of the opposite vertex 0";
    EXPECT_EQ(colors[4], kNone) << "a vertex of no triangle has no marker";
    EXPECT_EQ(kRed, (Color32{255, 0, 0, 0})) << "the palette's alpha is 0";
}

TEST(Barycentric, ConflictsListTheTrianglesOffsets) {
    std::vector<int> err;
    const auto colors = Barycentric::GetBarycentricCoordinates(5, kForcedConflict, err);
    EXPECT_EQ(err, (std::vector<int>{6})) << "the third triangle, at index offset 6";
    EXPECT_EQ(colors[3], kRed) << "the shared vertex keeps its first marker";
    // The conflicting triangle still marks its free vertex: 0 and 3 both hold 1, so vertex 4 gets
    // 2, which is green.
    EXPECT_EQ(colors[4], kGreen) << "the lowest marker neither other corner has";
    std::vector<int> more;
    // The same conflicting triangle is listed twice and reported twice, at offsets 6 and 9: each
    // occurrence is judged on its own.
    Barycentric::GetBarycentricCoordinates(5, {0, 1, 2, 1, 2, 3, 0, 3, 4, 0, 3, 4}, more);
    EXPECT_EQ(more, (std::vector<int>{6, 9})) << "in index order, appended to the list";
    std::vector<int> unused;
    // Three vertices allow indices 0 to 2, so 3 is the smallest index that must throw.
    EXPECT_THROW(Barycentric::GetBarycentricCoordinates(3, {0, 1, 3}, unused), std::out_of_range)
        << "an index past the vertices is a caller's slip, not a write past the markers";
}

// Five vertices with every attribute, the conflicting triangle alone in a second submesh.
std::shared_ptr<engine::Mesh> ConflictMesh() {
    auto mesh = std::make_shared<engine::Mesh>("Conflict");
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec2> uv0, uv3;
    std::vector<engine::BoneWeight> weights;
    for (int i = 0; i < 5; ++i) {
        // Each attribute is derived from the vertex number, so a copy taken from the wrong vertex
        // shows up as a different value.
        const float f = static_cast<float>(i);
        positions.emplace_back(f, f * f, 0.0f);
        normals.emplace_back(0.0f, 0.0f, -f);
        tangents.emplace_back(f, 0.0f, 0.0f, 1.0f);
        uv0.emplace_back(f, 0.5f);
        uv3.emplace_back(0.25f, f);
        weights.push_back({i, 0, 0, 0, 1.0f, 0, 0, 0});
    }
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetUVs(0, uv0);
    mesh->SetUVs(3, uv3);
    mesh->SetUVs(1, {{9, 9}});  // of another length: left alone
    mesh->SetBoneWeights(weights);
    mesh->SetSubMeshCount(2);
    // Read one after the other, the two submeshes give the same indices as kForcedConflict.
    // Keeping the conflict in the second one shows that the rewrite changes only the indices that
    // need it.
    mesh->SetTriangles({0, 1, 2, 1, 2, 3}, 0);
    mesh->SetTriangles({0, 3, 4}, 1);
    return mesh;
}

TEST(Barycentric, RewriteGivesAConflictingTriangleCopiesInRedGreenBlue) {
    auto mesh = ConflictMesh();
    Barycentric::CalculateBarycentric(*mesh);
    // One conflicting triangle needs three copies, so 5 vertices become 8. The copies are appended
    // at the end as 5, 6 and 7, which keeps the existing indices valid.
    ASSERT_EQ(mesh->vertexCount(), 8) << "three more vertices";
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int>{0, 1, 2, 1, 2, 3}))
        << "the first submesh keeps its count and indices";
    EXPECT_EQ(mesh->GetIndices(1), (std::vector<int>{5, 6, 7}))
        << "the conflicting triangle points at its copies";
    const auto colors = mesh->colors32();
    ASSERT_EQ(colors.size(), 8u) << "one colour for every vertex, the copies too";
    EXPECT_EQ(colors[5], kRed) << "copies in the triangle's vertex order: red, green, blue";
    EXPECT_EQ(colors[6], kGreen) << "the second copy is green";
    EXPECT_EQ(colors[7], kBlue) << "the third copy is blue";
    // Vertex 3 is still used by triangle (1 2 3) in the first submesh, so recolouring the original
    // instead of a copy would break that triangle.
    EXPECT_EQ(colors[3], kRed) << "the originals keep their markers";
    // Source vertices in the triangle's corner order: copy 5 comes from 0, copy 6 from 3 and copy
    // 7 from 4.
    const int from[3] = {0, 3, 4};
    for (int k = 0; k < 3; ++k) {
        const auto copy = static_cast<std::size_t>(5 + k), orig = static_cast<std::size_t>(from[k]);
        EXPECT_EQ(mesh->vertices()[copy], mesh->vertices()[orig]) << "position of copy " << k;
        EXPECT_EQ(mesh->normals()[copy], mesh->normals()[orig]) << "normal of copy " << k;
        EXPECT_EQ(mesh->tangents()[copy], mesh->tangents()[orig]) << "tangent of copy " << k;
        EXPECT_EQ(mesh->uv(0)[copy], mesh->uv(0)[orig]) << "first uv of copy " << k;
        EXPECT_EQ(mesh->uv(3)[copy], mesh->uv(3)[orig]) << "fourth uv of copy " << k;
        EXPECT_EQ(mesh->boneWeights()[copy], mesh->boneWeights()[orig])
            << "bone weights of copy " << k;
    }
    // Channel 1 held one entry for five vertices, so it has no value to give to the copies of 3
    // and 4.
    EXPECT_EQ(mesh->uv(1).size(), 1u) << "an attribute not kept for every vertex is not extended";
    EXPECT_TRUE(mesh->uv(2).empty()) << "an empty one stays empty";
    std::vector<int> err;
    // Assigns markers afresh over all submeshes. Triangle (5 6 7) now shares no vertex with the
    // others, so it can take 1, 2 and 3 freely.
    Barycentric::GetBarycentricCoordinates(mesh->vertexCount(), mesh->triangles(), err);
    EXPECT_TRUE(err.empty()) << "the rewritten mesh has no conflict left";
}

TEST(Barycentric, ComponentRewritesItsObjectsMeshesOnceWhenItStarts) {
    engine::World world;
    auto shared = ConflictMesh();
    engine::SceneObject& both = world.CreateObject("Both");
    both.AddComponent<engine::MeshFilter>().sharedMesh = shared;
    both.AddComponent<engine::SkinnedMeshRenderer>().sharedMesh = shared;
    both.AddComponent<Barycentric>();
    auto skinOnly = ConflictMesh();
    engine::SceneObject& skin = world.CreateObject("Skin");
    // This object has no mesh filter, so its mesh can be reached only through the skinned
    // renderer.
    skin.AddComponent<engine::SkinnedMeshRenderer>().sharedMesh = skinOnly;
    skin.AddComponent<Barycentric>();
    world.CreateObject("Bare").AddComponent<Barycentric>();  // nothing to rewrite: nothing happens
    // Adding the component changes nothing by itself; the work is done in the first frame.
    EXPECT_TRUE(shared->colors().empty()) << "not before it starts";
    testing_support::RunFrames(world, 1);
    // The rewrite changes the mesh object in place, so the pointer held here sees the result
    // without going through the components.
    EXPECT_EQ(shared->vertexCount(), 8) << "rewritten once, though both show it";
    EXPECT_EQ(shared->colors().size(), 8u) << "the rewrite gives every vertex a colour";
    EXPECT_EQ(skinOnly->vertexCount(), 8) << "the skinned renderer's mesh alone";
    testing_support::RunFrames(world, 5);
    EXPECT_EQ(shared->vertexCount(), 8) << "and only when it starts";
}

TEST(Barycentric, SwapExchanges) {
    // The starting values differ, so copying one variable over the other would fail one of the two
    // checks.
    int a = 1, b = 2;
    Barycentric::Swap(a, b);
    EXPECT_EQ(a, 2) << "the first takes the second's value";
    EXPECT_EQ(b, 1) << "the second takes the first's value";
}

}  // namespace
