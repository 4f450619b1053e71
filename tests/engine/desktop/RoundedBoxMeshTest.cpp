#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/desktop/RoundedBoxMesh.h"

namespace {

using engine::desktop::MakeBevelledBoxMesh;
using engine::desktop::RoundedBoxMesh;
using engine::desktop::RoundedBoxPoint;

struct Pose {
    const char* what;
    glm::vec3 size;
    float share;
};

// A cube, a long thin wall, a flat floor, and a box left sharp.
const Pose kPoses[] = {{"cube", {2.5f, 2.5f, 2.5f}, 0.08f},
                       {"wall", {1.0f, 3.0f, 41.0f}, 0.08f},
                       {"floor", {14.0f, 1.0f, 45.0f}, 0.1f},
                       {"sharp", {2.0f, 1.0f, 3.0f}, 0.0f}};

class RoundedBoxPose : public ::testing::TestWithParam<Pose> {};

// Every vertex lies on the rounded box: at the edge radius from the inner box (the box shrunk by
// that radius), the radius being the same in world units on every edge whatever the scale.
TEST_P(RoundedBoxPose, VerticesLieOnTheRoundedSurface) {
    const Pose& pose = GetParam();
    const RoundedBoxMesh mesh = MakeBevelledBoxMesh();
    const glm::mat4 model = glm::scale(glm::mat4(1.0f), pose.size);
    const float radius = pose.share * std::min({pose.size.x, pose.size.y, pose.size.z});
    const glm::vec3 inner = pose.size * 0.5f - glm::vec3(radius);
    for (const auto& v : mesh.vertices) {
        const glm::vec3 p = RoundedBoxPoint(v, model, pose.share);
        const glm::vec3 outside = glm::max(glm::abs(p) - inner, glm::vec3(0.0f));
        EXPECT_NEAR(glm::length(outside), radius, 1e-4f * std::max(1.0f, pose.size.z))
            << pose.what << ": a vertex at the edge radius from the inner box";
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f) << "normals are unit";
        if (radius > 0.0f) {
            EXPECT_LT(glm::length(glm::normalize(glm::sign(p) * outside) - v.normal), 1e-3f)
                << pose.what << ": the normal points straight out of the surface";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, RoundedBoxPose, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.what); });

// The mesh is closed (every edge shared by exactly two triangles, so no crack shows the
// background) and every triangle turns counter-clockwise seen from outside (face culling keeps
// the outside).
TEST(RoundedBoxMesh, IsClosedAndFacesOutward) {
    const std::pair<const char*, RoundedBoxMesh> meshes[] = {{"bevelled", MakeBevelledBoxMesh()}};
    // Plain references, not a structured binding: clang 14 cannot capture bindings in a lambda.
    for (const auto& entry : meshes) {
        const char* name = entry.first;
        const RoundedBoxMesh& mesh = entry.second;
        const glm::mat4 model(1.0f);
        auto key = [&](std::uint16_t i) {
            const glm::vec3 p = RoundedBoxPoint(mesh.vertices[i], model, 0.1f);
            return std::make_tuple(std::lround(p.x * 1e5), std::lround(p.y * 1e5),
                                   std::lround(p.z * 1e5));
        };
        std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const std::uint16_t* tri = &mesh.indices[t];
            const glm::vec3 a = RoundedBoxPoint(mesh.vertices[tri[0]], model, 0.1f);
            const glm::vec3 b = RoundedBoxPoint(mesh.vertices[tri[1]], model, 0.1f);
            const glm::vec3 c = RoundedBoxPoint(mesh.vertices[tri[2]], model, 0.1f);
            const glm::vec3 n = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f)
                << name << ": triangle " << t / 3 << " faces out";
            for (int e = 0; e < 3; ++e) {
                auto k0 = key(tri[e]), k1 = key(tri[(e + 1) % 3]);
                if (k0 == k1) continue;
                ++edges[{std::min(k0, k1), std::max(k0, k1)}];
            }
        }
        int open = 0;
        for (const auto& [edge, count] : edges)
            open += count != 2;
        EXPECT_EQ(open, 0) << name << ": every edge is shared by two triangles";
        EXPECT_LE(mesh.indices.size(), 44u * 3) << name << ": few triangles";
    }
}

}  // namespace
