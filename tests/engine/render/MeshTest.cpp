// The mesh resource: colours in both forms, indices kept inside the vertices, the derived data,
// combining, and the ready-made shapes.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::Color32;
using engine::Mesh;
using engine::MeshTopology;

// A unit quad in the x-y plane, wound clockwise as seen from the default camera (looking +z).
Mesh Quad() {
    // The vertices go in before the indices, because SetTriangles refuses indices that reach past
    // the vertices present. The two triangles share the diagonal from corner 0 to corner 2.
    Mesh mesh("Quad");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return mesh;
}

TEST(Mesh, ColoursReadTheSameInBothForms) {
    Mesh mesh = Quad();
    // The first colour has alpha 0 with red 255, so a conversion that multiplied by alpha would
    // lose the red.
    const std::vector<Color32> bytes = {
        {255, 0, 0, 0}, {0, 128, 0, 255}, {1, 2, 3, 4}, {9, 9, 9, 9}};
    mesh.SetColors32(bytes);
    EXPECT_EQ(mesh.colors32(), bytes) << "every byte survives the trip through the float form";
    EXPECT_FLOAT_EQ(mesh.colors()[1].g, 128.0f / 255.0f) << "the float form of byte 128";
    // 1.2 is clamped to 1 and becomes 255, -0.5 is clamped to 0, and 0.5 * 255 = 127.5 rounds up
    // to 128. One colour for four vertices is accepted, and it replaces the four stored before.
    mesh.SetColors({{1.2f, -0.5f, 0.5f, 1.0f}});
    ASSERT_EQ(mesh.colors32().size(), 1u) << "one storage: the byte form follows the float form";
    EXPECT_EQ(mesh.colors32()[0], (Color32{255, 0, 128, 255})) << "clamped and rounded";
}

struct RefusedCase {
    const char* name;
    std::vector<int> indices;
    MeshTopology topology;
    int subMesh;
};

TEST(Mesh, IndicesThatWouldReadPastTheVerticesAreRefused) {
    // A quad has vertices 0 to 3 and the single submesh 0, so index 4 and submesh 1 are each the
    // first value out of range. The two "half" cases use valid indices, and only their number does
    // not divide by 3 or 4.
    const RefusedCase cases[] = {
        {"past the end", {0, 1, 4}, MeshTopology::Triangles, 0},
        {"negative", {0, -1, 2}, MeshTopology::Triangles, 0},
        {"half a triangle", {0, 1}, MeshTopology::Triangles, 0},
        {"half a quad", {0, 1, 2}, MeshTopology::Quads, 0},
        {"no such submesh", {0, 1, 2}, MeshTopology::Triangles, 1},
    };
    for (const RefusedCase& c : cases) {
        // A new quad for each case, so one that was wrongly accepted cannot spoil the next. The
        // version is read after building, as building itself changes the mesh.
        Mesh mesh = Quad();
        const std::uint64_t before = mesh.version();
        engine::Log::Capture capture;
        EXPECT_FALSE(mesh.SetIndices(c.indices, c.topology, c.subMesh)) << "refused: " << c.name;
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << c.name << ": one error line";
        EXPECT_EQ(mesh.GetIndices(0), (std::vector<int>{0, 1, 2, 0, 2, 3}))
            << "the old indices are kept: " << c.name;
        EXPECT_EQ(mesh.version(), before) << c.name << ": nothing changed";
    }
    Mesh mesh = Quad();
    engine::Log::Capture capture;
    // The check works from both sides: two vertices would leave the stored indices 2 and 3
    // pointing at nothing, so the shorter list is refused, just as bad indices are.
    EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}, {1, 1, 1}})) << "the triangles reach vertex 3";
    EXPECT_EQ(mesh.vertexCount(), 4) << "the vertices are kept";
    // The topology belongs to the submesh and is replaced with its indices, so lines may take the
    // place of the triangles.
    EXPECT_TRUE(mesh.SetIndices({0, 1, 1, 2, 2, 3}, MeshTopology::Lines, 0)) << "lines in pairs";
    // Setters report a bad request by returning false, while these getters have no value to give
    // and throw instead.
    EXPECT_THROW(mesh.GetIndices(2), std::out_of_range)
        << "asking for a submesh past the count throws";
    EXPECT_THROW(mesh.uv(4), std::out_of_range) << "asking for a uv channel past the last throws";
}

TEST(Mesh, DerivedDataFollowsTheVertices) {
    Mesh mesh = Quad();
    EXPECT_EQ(mesh.bounds().center, glm::vec3(0.5f, 0.5f, 0.0f)) << "setting indices fits bounds";
    EXPECT_EQ(mesh.bounds().extents, glm::vec3(0.5f, 0.5f, 0.0f))
        << "the bounds hold the quad exactly";
    // The count has to grow first, since setting indices on a submesh that does not exist is
    // refused.
    mesh.SetSubMeshCount(3);
    mesh.SetIndices({3, 2}, MeshTopology::Lines, 1);
    mesh.SetTriangles({2, 1, 0}, 2);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 1, 0}))
        << "triangle submeshes one after the other, the line submesh left out";
    // Drops submeshes 1 and 2 before the normals are worked out. The triangle 2, 1, 0 is the first
    // one wound backwards, so it would pull the normals of its corners the opposite way.
    mesh.SetSubMeshCount(1);
    // For the first triangle the edges from corner 0 are (0, 1, 0) and (1, 1, 0), and their cross
    // product is (0, 0, -1). The second triangle lies in the same plane with the same winding, so
    // shared corners keep that normal.
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u) << "one normal per vertex";
    for (const glm::vec3& n : mesh.normals())
        EXPECT_NEAR(glm::distance(n, glm::vec3(0, 0, -1)), 0.0f, 1e-6f)
            << "a face wound clockwise as seen faces the viewer, who looks along +z";
    const std::uint64_t before = mesh.version();
    mesh.SetUVs(2, {{0, 0}});
    EXPECT_GT(mesh.version(), before) << "any change counts, so an upload knows to redo itself";
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0) << "a cleared mesh has no vertices";
    EXPECT_EQ(mesh.subMeshCount(), 1) << "a cleared mesh keeps one empty submesh";
    EXPECT_EQ(mesh.name, "Quad") << "the name stays";
}

TEST(MeshCombine, PartsBringTheirVerticesMovedAndTheirSubmesh) {
    auto a = std::make_shared<Mesh>(Quad());
    a->SetColors(std::vector<glm::vec4>(4, glm::vec4(0, 0, 1, 1)));
    a->RecalculateNormals();
    auto b = std::make_shared<Mesh>(Quad());  // no colours, no normals
    // The matrices apply from right to left: the part is turned about its own origin first and
    // moved afterwards. The other order would swing the part around the world's origin.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {10, 0, 0}),
                                         glm::radians(90.0f), glm::vec3(0, 1, 0));
    Mesh merged("Both");
    engine::CombineMeshes(merged, {{a, 0, glm::mat4(1.0f)}, {b, 0, turned}}, true);
    EXPECT_EQ(merged.name, "Both") << "the merged mesh keeps its own name";
    ASSERT_EQ(merged.vertexCount(), 8) << "both quads bring their four vertices";
    ASSERT_EQ(merged.subMeshCount(), 1) << "merged";
    EXPECT_EQ(merged.GetIndices(0), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}))
        << "the second part's indices count from its first vertex";
    // Vertex 7 is corner 3 of the second quad, as the first quad takes up 0 to 3. (1, 0, 0) turns
    // to (0, 0, -1), and the move makes it (10, 0, -1).
    EXPECT_NEAR(glm::distance(merged.vertices()[7], glm::vec3(10, 0, -1)), 0.0f, 1e-5f)
        << "(1, 0, 0) turned a quarter about y and moved to x = 10";
    ASSERT_EQ(merged.colors().size(), 8u) << "one part had colours: the others are filled";
    EXPECT_EQ(merged.colors()[0], glm::vec4(0, 0, 1, 1)) << "the part's own colours are kept";
    EXPECT_EQ(merged.colors()[4], glm::vec4(1.0f)) << "white where a part had none";
    // Exact comparison works although the turn leaves a cosine of about -4e-8 instead of 0: floats
    // near 10 are about 1e-6 apart, so the sum rounds to 10.
    EXPECT_EQ(merged.bounds().max().x, 10.0f) << "the moved part widens the bounds";

    Mesh separate;
    engine::CombineMeshes(separate, {{a, 0, glm::mat4(1.0f)}, {b, 0, turned}}, false);
    ASSERT_EQ(separate.subMeshCount(), 2) << "each part its own submesh";
    // The indices start at 4 even without merging, because the submeshes share one vertex array.
    EXPECT_EQ(separate.GetIndices(1), (std::vector<int>{4, 5, 6, 4, 6, 7}))
        << "the second part's submesh holds its indices counted from its first vertex";

    auto lines = std::make_shared<Mesh>(Quad());
    lines->SetIndices({0, 1}, MeshTopology::Lines, 0);
    Mesh mixed;
    engine::Log::Capture capture;
    // The first part is made of triangles and the merged submesh can have one topology only, so
    // the four vertices are those of a alone.
    engine::CombineMeshes(mixed, {{a, 0, glm::mat4(1.0f)}, {lines, 0, glm::mat4(1.0f)}}, true);
    EXPECT_EQ(mixed.vertexCount(), 4) << "lines cannot join triangles: left out";
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "and said so";
}

struct ShapeCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 size;
};

TEST(PrimitiveMeshes, ShapesHaveTheirSizeAndOutwardNormals) {
    // The sizes follow from the arguments: a sphere of radius 1.5 is 3 across, and the capsule's 3
    // is its whole height, caps included. The torus has a ring of radius 2 and a tube of 0.5, so
    // it is 2 * (2 + 0.5) = 5 wide and 2 * 0.5 = 1 high.
    const ShapeCase cases[] = {
        {"box", engine::PrimitiveMeshes::Box({2, 3, 4}), {2, 3, 4}},
        {"sphere", engine::PrimitiveMeshes::Sphere(1.5f), {3, 3, 3}},
        {"capsule", engine::PrimitiveMeshes::Capsule(0.5f, 3.0f), {1, 3, 1}},
        {"torus", engine::PrimitiveMeshes::Torus(2.0f, 0.5f), {5, 1, 5}},
    };
    for (const ShapeCase& c : cases) {
        const Mesh& m = *c.mesh;
        EXPECT_NEAR(glm::distance(m.bounds().size(), c.size), 0.0f, 1e-4f)
            << "the shape's size: " << c.name;
        // An ASSERT, because the loop below indexes the normals by vertex number and would read
        // past a shorter list.
        ASSERT_EQ(m.normals().size(), m.vertices().size()) << "one normal per vertex: " << c.name;
        EXPECT_EQ(m.triangles().size() % 3, 0u) << "whole triangles: " << c.name;
        for (std::size_t i = 0; i < m.vertices().size(); ++i) {
            const glm::vec3 p = m.vertices()[i];
            // Outward from the middle (for the torus: from the ring through the tube).
            glm::vec3 from(0.0f);
            // Flattening the vertex onto y = 0 and scaling it to length 2 gives the nearest point
            // of the ring. Measured from the origin instead, normals on the inner side of the tube
            // would seem to point inwards.
            if (std::string(c.name) == "torus")
                from = glm::normalize(glm::vec3(p.x, 0, p.z)) * 2.0f;
            // The straight part runs from y = -1 to 1, as 3 / 2 - 0.5 = 1. A vertex there is
            // measured from the axis at its own height; one at the tip, y = 1.5, is measured from
            // the cap's centre at y = 1.
            if (std::string(c.name) == "capsule") from.y = glm::clamp(p.y, -1.0f, 1.0f);
            EXPECT_GT(glm::dot(m.normals()[i], p - from), 0.0f) << c.name << " vertex " << i;
        }
    }
}

TEST(SkinnedMeshRenderer, JoinsTheSceneWithItsSharedMesh) {
    engine::World world;
    auto& obj = world.CreateObject("Skin");
    auto& skinned = obj.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.sharedMesh = std::make_shared<Mesh>(Quad());
    const auto& list = world.Service<engine::RenderScene>().skinnedMeshes();
    ASSERT_EQ(list.size(), 1u) << "registered when enabled";
    // Compares addresses, so a copy of the renderer in the list would fail.
    EXPECT_EQ(list[0].get(), &skinned) << "the list holds the renderer itself";
}

}  // namespace
