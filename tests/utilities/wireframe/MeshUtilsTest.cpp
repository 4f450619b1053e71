// Mesh helpers: centres, pivots (of a mesh, and of an object with its colliders), splitting.
#include "utilities/wireframe/meshtools/MeshUtils.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"

namespace {

using engine::Mesh;
using Tavrin::Utilities::WireFrame::MeshTools::MeshUtils;

// Builds a box around the origin and shifts its vertices to the given centre. SetVertices doesn't
// renew the stored bounds, so they still describe the unshifted box until something recalculates
// them.
std::shared_ptr<Mesh> CubeAt(const glm::vec3& centre) {
    auto cube = engine::PrimitiveMeshes::Box();
    std::vector<glm::vec3> moved = cube->vertices();
    for (glm::vec3& v : moved)
        v += centre;
    cube->SetVertices(moved);
    return cube;
}

// Reduces two points to one number, so a single tolerance covers all three axes. The parentheses
// of the call also let brace lists with commas pass through the EXPECT macros.
float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b);
}

TEST(MeshUtils, CentreOfMassOfClosedAndOpenMeshes) {
    EXPECT_NEAR(Distance(MeshUtils::CenterOfMass(*CubeAt({0, 0, 0})), {0, 0, 0}), 0.0f, 1e-5f)
        << "a closed unit cube about the origin";
    // The origin lies outside this cube, so a result that depends on where the origin is would
    // show here.
    EXPECT_NEAR(Distance(MeshUtils::CenterOfMass(*CubeAt({2, -1, 3})), {2, -1, 3}), 0.0f, 1e-4f)
        << "a cube away from the origin: its own centre, not the origin";
    // A flat square of two triangles encloses nothing. A centre weighted by volume would divide by
    // zero here, so the exact zero vector is expected instead.
    Mesh open;
    open.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    open.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    EXPECT_EQ(MeshUtils::CenterOfMass(open), glm::vec3(0.0f)) << "no volume: the zero vector";

    engine::World world;
    engine::SceneObject& obj = world.CreateObject("Cube");
    // Worked through: the local centre (1, 0, 0) scaled by 2 is (2, 0, 0), and the position adds
    // 10, which gives (12, 0, 0).
    obj.transform().SetPosition({10, 0, 0});
    obj.transform().SetLocalScale({2, 2, 2});
    obj.AddComponent<engine::MeshFilter>().sharedMesh = CubeAt({1, 0, 0});
    EXPECT_NEAR(Distance(MeshUtils::CenterOfMass(obj), {12, 0, 0}), 0.0f, 1e-4f) << "in world";
    // The bounds stored before the shift would give (10, 0, 0), so 12 also shows that they were
    // recalculated.
    EXPECT_NEAR(Distance(MeshUtils::BoundsCenter(obj), {12, 0, 0}), 0.0f, 1e-4f)
        << "the bounds centre is in world space too";
    EXPECT_EQ(MeshUtils::CenterOfMass(world.CreateObject("Empty")), glm::vec3(0.0f))
        << "no mesh: the object's own position";
}

TEST(MeshUtils, BoundsCentreRecalculatesTheBounds) {
    auto cube = CubeAt({0, 0, 0});
    std::vector<glm::vec3> moved = cube->vertices();
    for (glm::vec3& v : moved)
        v.x += 5.0f;
    cube->SetVertices(moved);  // the bounds still describe the old place
    // Confirms the premise before the call under test. If the stored bounds had followed the
    // vertices, the next check would pass without any recalculation.
    EXPECT_EQ(cube->bounds().center, glm::vec3(0.0f))
        << "the stored bounds still describe the old place";
    EXPECT_EQ(MeshUtils::BoundsCenter(*cube), glm::vec3(5, 0, 0))
        << "the centre of the recalculated bounds";
}

// Two triangle submeshes over six vertices, used out of order, with every attribute.
std::shared_ptr<Mesh> TwoParts() {
    auto mesh = std::make_shared<Mesh>("Parts");
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors, tangents;
    std::vector<glm::vec2> uvs;
    std::vector<engine::BoneWeight> weights;
    for (int i = 0; i < 6; ++i) {
        // The vertex number goes into each attribute, so an entry carried over from the wrong
        // vertex can be recognised.
        const float f = static_cast<float>(i);
        positions.emplace_back(f, 0, 0);
        normals.emplace_back(0, f, 0);
        colors.emplace_back(f / 10.0f, 0, 0, 1);
        tangents.emplace_back(0, 0, f, 1);
        uvs.emplace_back(f, f);
        weights.push_back({i, 0, 0, 0, 1, 0, 0, 0});
    }
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetTangents(tangents);
    for (int c = 0; c < Mesh::kUvChannels; ++c)
        mesh->SetUVs(c, uvs);
    mesh->SetBoneWeights(weights);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    // This submesh names its vertices out of order, repeats 4 and 3, and shares vertex 1 with the
    // first submesh. That puts renumbering, reuse and sharing to the test at once.
    mesh->SetTriangles({5, 3, 4, 4, 3, 1}, 1);
    return mesh;
}

TEST(MeshUtils, ExtractSubmeshKeepsTheUsedVerticesInOrderOfFirstUse) {
    auto mesh = TwoParts();
    engine::Log::Capture capture;
    // New numbers are given at first use. Walking 5, 3, 4, 4, 3, 1 maps 5 to 0, 3 to 1 and 4 to 2,
    // reuses 2 and 1 for the repeats, and maps 1 to 3. The part's indices are therefore 0, 1, 2,
    // 2, 1, 3.
    auto part = MeshUtils::ExtractSubmesh(mesh, 1);
    EXPECT_EQ(capture.lines().size(), 0u) << "every attribute fits: no warning";
    ASSERT_EQ(part->vertexCount(), 4) << "vertices 5, 3, 4, 1 only";
    EXPECT_EQ(part->GetIndices(0), (std::vector<int>{0, 1, 2, 2, 1, 3}))
        << "the part's triangles point at its own vertices";
    // Entry i is the source vertex behind vertex i of the part.
    const int order[4] = {5, 3, 4, 1};
    for (int i = 0; i < 4; ++i) {
        const auto n = static_cast<std::size_t>(i), o = static_cast<std::size_t>(order[i]);
        EXPECT_EQ(part->vertices()[n], mesh->vertices()[o]) << "position of part vertex " << i;
        EXPECT_EQ(part->normals()[n], mesh->normals()[o]) << "normal of part vertex " << i;
        EXPECT_EQ(part->colors()[n], mesh->colors()[o]) << "colour of part vertex " << i;
        EXPECT_EQ(part->tangents()[n], mesh->tangents()[o]) << "tangent of part vertex " << i;
        EXPECT_EQ(part->uv(3)[n], mesh->uv(3)[o]) << "fourth uv of part vertex " << i;
        EXPECT_EQ(part->boneWeights()[n], mesh->boneWeights()[o])
            << "bone weights of part vertex " << i;
    }
    EXPECT_EQ(mesh->vertexCount(), 6) << "the source is left as it was";
}

// One case of the length test. The spoil function gives a single attribute the wrong length, the
// warnings are the exact lines expected in order, and leftOut looks at the extracted part to see
// that the attribute is missing there.
struct Mismatch {
    const char* name;
    void (*spoil)(Mesh&);
    std::vector<std::string> warnings;
    bool (*leftOut)(const Mesh&);
};

TEST(MeshUtils, ExtractSubmeshWarnsForEachAttributeOfAnotherLength) {
    const Mismatch cases[] = {
        {"colours",
         [](Mesh& m) {
             // One setter leads to two warnings, because the float colours and the 32-bit colours
             // are each checked against the vertex count.
             m.SetColors({{1, 1, 1, 1}});
         },
         {"colors.Length != vertices.Length", "colors32.Length != vertices.Length"},
         [](const Mesh& m) { return m.colors().empty(); }},
        {"bone weights",
         [](Mesh& m) { m.SetBoneWeights({{}}); },
         {"boneWeights.Length != vertices.Length"},
         [](const Mesh& m) { return m.boneWeights().empty(); }},
        {"normals",
         [](Mesh& m) {
             m.SetNormals({{0, 1, 0}});
         },
         {"normals.Length != vertices.Length"},
         [](const Mesh& m) { return m.normals().empty(); }},
        {"tangents",
         [](Mesh& m) {
             m.SetTangents({{1, 0, 0, 1}});
         },
         {"tangents.Length != vertices.Length"},
         [](const Mesh& m) { return m.tangents().empty(); }},
        {"uv",
         [](Mesh& m) {
             m.SetUVs(0, {{0, 0}});
         },
         {"uv.Length != vertices.Length"},
         [](const Mesh& m) { return m.uv(0).empty(); }},
        {"uv2",
         [](Mesh& m) {
             m.SetUVs(1, {{0, 0}});
         },
         {"uv2.Length != vertices.Length"},
         [](const Mesh& m) { return m.uv(1).empty(); }},
        {"uv3",
         [](Mesh& m) {
             m.SetUVs(2, {{0, 0}});
         },
         {"uv3.Length != vertices.Length"},
         [](const Mesh& m) { return m.uv(2).empty(); }},
        {"uv4",
         [](Mesh& m) {
             m.SetUVs(3, {{0, 0}});
         },
         {"uv4.Length != vertices.Length"},
         [](const Mesh& m) { return m.uv(3).empty(); }},
    };
    for (const Mismatch& c : cases) {
        // Each case starts from a fresh mesh, so the damage of one doesn't carry over to the next.
        auto mesh = TwoParts();
        c.spoil(*mesh);
        // Opened after the spoiling and anew for each case, so the lines compared come from this
        // extraction alone.
        engine::Log::Capture capture;
        auto part = MeshUtils::ExtractSubmesh(mesh, 0);
        std::vector<std::string> said;
        for (const engine::LogLine& line : capture.lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Warning)
                << c.name << ": a mismatch is a warning";
            said.push_back(line.text);
        }
        EXPECT_EQ(said, c.warnings) << c.name << ": exactly these lines";
        EXPECT_TRUE(c.leftOut(*part)) << c.name << " is left out";
        // Every attribute but the spoiled one comes whole: one entry per vertex of the part.
        const struct {
            // These names must match those in the table of cases, because the loop below uses them
            // to skip the spoiled attribute.
            const char* name;
            std::size_t size;
        } carried[] = {
            {"colours", part->colors().size()},  {"bone weights", part->boneWeights().size()},
            {"normals", part->normals().size()}, {"tangents", part->tangents().size()},
            {"uv", part->uv(0).size()},          {"uv2", part->uv(1).size()},
            {"uv3", part->uv(2).size()},         {"uv4", part->uv(3).size()},
        };
        for (const auto& a : carried) {
            // One side is made a std::string so that the text is compared and not two pointers.
            if (std::string(a.name) == c.name) continue;
            // Submesh 0 uses vertices 0, 1 and 2, so each remaining attribute must have three
            // entries, not the six of the source.
            EXPECT_EQ(a.size, static_cast<std::size_t>(part->vertexCount()))
                << c.name << " spoiled: " << a.name << " is still carried whole";
        }
    }
}

TEST(MeshUtils, ALineSubmeshIsNotSplit) {
    auto mesh = TwoParts();
    // Turns the second submesh into two line segments, (0 1) and (1 2), while the first stays
    // triangles.
    mesh->SetIndices({0, 1, 1, 2}, engine::MeshTopology::Lines, 1);
    // Read after SetIndices, so that a difference later could come only from the extraction.
    const std::uint64_t version = mesh->version();
    engine::Log::Capture capture;
    auto same = MeshUtils::ExtractSubmesh(mesh, 1);
    EXPECT_EQ(same, mesh) << "the given mesh itself";
    EXPECT_EQ(mesh->version(), version) << "unchanged";
    ASSERT_EQ(capture.lines().size(), 1u) << "one line says why the mesh is kept whole";
    EXPECT_EQ(capture.lines()[0].text,
              "Extract Submesh method could handle triangle topology only. Current topology is "
              "Lines. Mesh name Parts submeshIndex 1")
        << "the line names the topology, the mesh and the submesh";
    // The submeshes are 0 and 1, so 2 is the first index past the end. Unlike an unsuitable
    // topology, which is logged and hands the mesh back, a bad index throws.
    EXPECT_THROW(MeshUtils::ExtractSubmesh(mesh, 2), std::out_of_range)
        << "a submesh past the count is refused";
}

TEST(MeshUtils, SeparateSplitsOnlyMeshesOfSeveralSubmeshes) {
    auto single = CubeAt({0, 0, 0});
    const auto alone = MeshUtils::Separate(single);
    ASSERT_EQ(alone.size(), 1u) << "a single-submesh mesh gives one mesh";
    // No copy is made in this case, so a caller that changes the returned mesh changes its own
    // source as well.
    EXPECT_EQ(alone[0], single) << "below two submeshes: the mesh itself";
    const auto parts = MeshUtils::Separate(TwoParts());
    ASSERT_EQ(parts.size(), 2u) << "one mesh per submesh";
    EXPECT_EQ(parts[0]->vertexCount(), 3) << "the first part holds only its three vertices";
    EXPECT_EQ(parts[1]->vertexCount(), 4) << "the second part holds only its four vertices";
}

TEST(MeshUtils, EditPivotMovesACopyAndKeepsSubmeshesOfASplitMesh) {
    auto mesh = TwoParts();
    auto moved = MeshUtils::EditPivot(mesh, {0, 2, 0});
    EXPECT_EQ(moved->name, "Parts") << "the same name";
    ASSERT_EQ(moved->subMeshCount(), 2) << "two submeshes stay two";
    // The parts use 3 and 4 vertices, which makes 7 although the source has 6. Vertex 1 belongs to
    // both submeshes and is therefore duplicated when they are split and joined again.
    EXPECT_EQ(moved->vertexCount(), 7) << "each part brings the vertices it uses";
    // All source vertices have y = 0, so an offset of 2 must give exactly 2 everywhere, in both
    // submeshes.
    for (const glm::vec3& v : moved->vertices())
        EXPECT_EQ(v.y, 2.0f) << "every vertex moved up by the offset";
    EXPECT_EQ(mesh->vertices()[0].y, 0.0f) << "the source stays";

    auto cube = CubeAt({0, 0, 0});
    // The cube's bounds centre starts at the origin, so reaching (1, 2, 3) means shifting each
    // vertex by that same amount.
    auto recentred = MeshUtils::SetPivot(cube, {1, 2, 3});
    ASSERT_EQ(recentred->subMeshCount(), 1) << "a single submesh stays single";
    EXPECT_EQ(recentred->vertexCount(), cube->vertexCount())
        << "a pivot move keeps the vertex count";
    EXPECT_NEAR(Distance(MeshUtils::BoundsCenter(*recentred), {1, 2, 3}), 0.0f, 1e-5f)
        << "the bounds centre goes to the position";
    EXPECT_NEAR(Distance(recentred->normals()[0], cube->normals()[0]), 0.0f, 1e-6f)
        << "a move keeps the normals";
}

// Gives the vertices as they appear in the world, through whatever mesh the filter holds at the
// time of the call. It therefore reflects a replaced mesh as well as a moved transform. The object
// must have a mesh filter with a mesh.
std::vector<glm::vec3> WorldVertices(const engine::SceneObject& obj) {
    std::vector<glm::vec3> out;
    for (const glm::vec3& v : obj.GetComponent<engine::MeshFilter>()->sharedMesh->vertices())
        out.push_back(obj.transform().TransformPoint(v));
    return out;
}

void ExpectSamePlaces(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b,
                      const char* what) {
    // A mismatch leaves this helper before the loop could read past the end of the shorter list.
    // It doesn't end the test that called it.
    ASSERT_EQ(a.size(), b.size()) << what << ": the vertex count stays";
    // Vertices are paired by index, so the operation under test must keep their order as well as
    // their places.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(Distance(a[i], b[i]), 0.0f, 1e-4f)
            << what << ": vertex " << i << " stays in place in the world";
}

TEST(MeshUtils, EditPivotOfAnObjectKeepsItsMeshAndCollidersInPlace) {
    engine::World world;
    engine::SceneObject& obj = world.CreateObject("Thing");
    // Position, rotation and an uneven scale are all set, so a world offset used as a local one
    // without conversion would give wrong places.
    obj.transform().SetPosition({1, 2, 3});
    obj.transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
    obj.transform().SetLocalScale({2, 1, 1});
    auto mesh = CubeAt({0, 0, 0});
    obj.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    auto& box = obj.AddComponent<engine::BoxCollider>();
    auto& sphere = obj.AddComponent<engine::SphereCollider>();
    auto& capsule = obj.AddComponent<engine::CapsuleCollider>();
    auto& meshCollider = obj.AddComponent<engine::MeshCollider>();
    meshCollider.SetSharedMesh(mesh);
    // Taken before the edit because both the mesh and the transform change; the places can't be
    // worked out from the object afterwards.
    const std::vector<glm::vec3> before = WorldVertices(obj);
    const glm::vec3 boxWorld = obj.transform().TransformPoint(box.center());

    const glm::vec3 worldOffset(0.5f, 0.0f, -1.0f);
    // The transform goes back by the offset while the vertices and collider centres go forward by
    // the same offset in local units. The two cancel out in the world, so nothing appears to move
    // but the pivot.
    MeshUtils::EditPivot(obj.transform(), worldOffset, {&box, &sphere, &capsule, &meshCollider});
    // In numbers, (1, 2, 3) minus (0.5, 0, -1) is (0.5, 2, 4).
    EXPECT_NEAR(Distance(obj.transform().position(), glm::vec3(1, 2, 3) - worldOffset), 0.0f, 1e-5f)
        << "the pivot moves the other way";
    ExpectSamePlaces(WorldVertices(obj), before, "the mesh");
    EXPECT_NE(obj.GetComponent<engine::MeshFilter>()->sharedMesh, mesh) << "a new mesh";
    // The source is compared with a freshly built cube, since the variable itself still points at
    // the mesh that must not have changed.
    EXPECT_EQ(mesh->vertices()[0], CubeAt({0, 0, 0})->vertices()[0]) << "the old one untouched";
    // Turned a quarter about y (local x runs along world -z, local z along world x) and stretched
    // 2 along local x: world (0.5, 0, -1) is local (1 / 2, 0, 0.5).
    const glm::vec3 local(0.5f, 0.0f, 0.5f);
    // The centres started at the local origin, so after the move each one equals the local offset
    // itself.
    EXPECT_NEAR(Distance(box.center(), local), 0.0f, 1e-5f) << "the box's centre moves";
    EXPECT_NEAR(Distance(sphere.center(), local), 0.0f, 1e-5f)
        << "the sphere's centre moves with the pivot";
    EXPECT_NEAR(Distance(capsule.center(), local), 0.0f, 1e-5f)
        << "the capsule's centre moves with the pivot";
    EXPECT_NEAR(Distance(obj.transform().TransformPoint(box.center()), boxWorld), 0.0f, 1e-4f)
        << "and stays where it was in the world";
    // The pointers are compared: filter and collider must share one new mesh and not receive a
    // copy each.
    EXPECT_EQ(meshCollider.sharedMesh(), obj.GetComponent<engine::MeshFilter>()->sharedMesh)
        << "a mesh collider of the same mesh takes the same moved copy";
}

TEST(MeshUtils, SetPivotOfATransformKeepsTheNewMeshInPlace) {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("Parent");
    // The parent is turned and the child is stretched, so moving the child to its new pivot has to
    // go through both transforms.
    parent.transform().SetRotation(engine::EulerToQuat({0, 0, 30}));
    engine::SceneObject& obj = world.CreateObject("Thing", &parent.transform());
    obj.transform().SetLocalPosition({3, 0, 0});
    obj.transform().SetLocalScale({1, 3, 1});
    // This cube spans 0 to 1 on each axis, so its centre is half a unit from the pivot. Bringing
    // the centre to zero shifts the vertices by -0.5 on each axis. The object has to make up for
    // that with (0.5, 1.5, 0.5) in its parent's space, y being scaled by 3, and ends at local
    // position (3.5, 1.5, 0.5).
    auto mesh = CubeAt({0.5f, 0.5f, 0.5f});
    obj.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    const std::vector<glm::vec3> before = WorldVertices(obj);
    auto moved = MeshUtils::SetPivot(obj.transform(), mesh, {0, 0, 0});
    // This form returns the new mesh and leaves it to the caller to put it on the filter, whereas
    // EditPivot on a transform replaces the mesh itself. The transform has already moved, so the
    // places match again only after this assignment.
    obj.GetComponent<engine::MeshFilter>()->sharedMesh = moved;
    ExpectSamePlaces(WorldVertices(obj), before, "the mesh under a turned parent");
}

}  // namespace
