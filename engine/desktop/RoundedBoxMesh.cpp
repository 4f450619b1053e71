#include "engine/desktop/RoundedBoxMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::desktop {

namespace {

struct Face {
    int normalAxis, uAxis, vAxis;
    float sign;  // of the normal
};

// One sample along a face's axis: the side of the box it bends towards and how far (tan of the
// bend's angle, 0 at the start of the bend, 1 at 45 degrees).
struct Sample {
    float side;
    float bend;
};

std::vector<Sample> AxisSamples(int steps) {
    std::vector<Sample> out;
    const float quarter = 0.78539816f;  // 45 degrees
    for (int i = steps; i >= 0; --i)
        out.push_back({-1.0f, std::tan(quarter * static_cast<float>(i) / steps)});
    for (int i = 0; i <= steps; ++i)
        out.push_back({1.0f, std::tan(quarter * static_cast<float>(i) / steps)});
    return out;
}

}  // namespace

RoundedBoxMesh MakeRoundedBoxMesh(int steps) {
    steps = std::max(steps, 1);
    const Face faces[6] = {{0, 1, 2, 1.0f},  {0, 1, 2, -1.0f}, {1, 2, 0, 1.0f},
                           {1, 2, 0, -1.0f}, {2, 0, 1, 1.0f},  {2, 0, 1, -1.0f}};
    const std::vector<Sample> samples = AxisSamples(steps);
    const int n = static_cast<int>(samples.size());
    RoundedBoxMesh mesh;
    mesh.vertices.reserve(static_cast<std::size_t>(6 * n * n));
    mesh.indices.reserve(static_cast<std::size_t>(6 * (n - 1) * (n - 1) * 6));
    for (const Face& f : faces) {
        const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                RoundedBoxVertex v{};
                v.corner[f.normalAxis] = f.sign;
                v.corner[f.uAxis] = samples[i].side;
                v.corner[f.vAxis] = samples[j].side;
                // Each component is a single term, so rows shared by two faces come out
                // bit-identical on both.
                glm::vec3 dir{};
                dir[f.normalAxis] = f.sign;
                dir[f.uAxis] = samples[i].side * samples[i].bend;
                dir[f.vAxis] = samples[j].side * samples[j].bend;
                v.normal = glm::normalize(dir);
                mesh.vertices.push_back(v);
            }
        }
        // The u, v, normal axes are a right-handed turn for a positive face; a negative face
        // mirrors it, so its triangles turn the other way.
        const bool flip = (f.sign < 0.0f);
        for (int j = 0; j + 1 < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                const auto a = static_cast<std::uint16_t>(first + j * n + i);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(a + n + 1);
                const auto d = static_cast<std::uint16_t>(a + n);
                if (flip)
                    mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
                else
                    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
            }
        }
    }
    return mesh;
}

glm::vec3 RoundedBoxPoint(const RoundedBoxVertex& v, const glm::mat4& model, float radiusShare) {
    const glm::vec3 size(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                         glm::length(glm::vec3(model[2])));
    const glm::mat3 turn(glm::vec3(model[0]) / std::max(size.x, 1e-6f),
                         glm::vec3(model[1]) / std::max(size.y, 1e-6f),
                         glm::vec3(model[2]) / std::max(size.z, 1e-6f));
    const float radius = radiusShare * std::min({size.x, size.y, size.z});
    return glm::vec3(model * glm::vec4(v.corner * 0.5f, 1.0f)) +
           turn * ((v.normal - v.corner) * radius);
}

}  // namespace engine::desktop
