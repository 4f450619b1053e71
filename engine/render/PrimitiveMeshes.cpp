/*
 * Generates positions, normals and triangle indices for basic solids and returns each as a new
 * mesh. Sphere and Capsule only compute a profile curve, which Lathe sweeps around the y axis;
 * Box, Torus and Plane fill a Builder directly. Each path ends in Builder::Finish, which gives the
 * arrays away, so a Builder serves for one mesh.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace engine::PrimitiveMeshes {

namespace {

struct Builder {
    std::vector<glm::vec3> positions, normals;
    std::vector<int> triangles;

    // Both arrays grow together, so the returned index is valid in each.
    int Vertex(const glm::vec3& p, const glm::vec3& n) {
        positions.push_back(p);
        normals.push_back(n);
        return static_cast<int>(positions.size()) - 1;
    }
    // Split along the a-c diagonal: corners 0, 1, 2, 3 become triangles 0 1 2 and 0 2 3.
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles), 0);
        return mesh;
    }
};

// Rings of `segments` + 1 vertices (the seam doubled) about the y axis, one per (height, radius,
// normal) profile point, joined into quads.
std::shared_ptr<Mesh> Lathe(const char* name, const std::vector<glm::vec3>& profile, int segments) {
    Builder b;
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // profile: x radius, y height; normals from the profile's own tangent.
    for (std::size_t r = 0; r < profile.size(); ++r) {
        const glm::vec3& p = profile[r];
        // The tangent runs from the previous point to the next; at either end the point itself
        // stands in for the missing neighbour.
        const glm::vec3 prev = profile[r == 0 ? 0 : r - 1];
        const glm::vec3 next = profile[r + 1 < profile.size() ? r + 1 : r];
        const glm::vec2 along(next.x - prev.x, next.y - prev.y);
        // The tangent turned a quarter clockwise: a profile climbing straight up, (0, 1), gives
        // (1, 0), away from the axis. Profiles must therefore run from bottom to top for the
        // normals to point outward.
        glm::vec2 out(along.y, -along.x);
        if (glm::length(out) > 0.0f) out = glm::normalize(out);
        for (int s = 0; s <= segments; ++s) {
            const float a = step * static_cast<float>(s);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            b.Vertex(dir * p.x + glm::vec3(0.0f, p.y, 0.0f),
                     glm::normalize(dir * out.x + glm::vec3(0.0f, out.y, 0.0f)));
        }
    }
    // Vertices lie ring by ring, so step s of ring r is r * row + s. With 24 segments a row is 25,
    // and ring 1 starts at vertex 25. The last quad's s + 1 reaches the doubled seam vertex, so no
    // wrapping is needed.
    const int row = segments + 1;
    for (int r = 0; r + 1 < static_cast<int>(profile.size()); ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * row + s;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
    }
    return b.Finish(name);
}

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Four vertices for each of six faces, 24 in all: a corner cannot be shared, because each of
    // its faces needs its own flat normal.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            // Flipping u together with n keeps u cross v equal to n on both sides: y cross z is x,
            // and -y cross z is -x. The corner order thus looks the same from outside on opposite
            // faces.
            const glm::vec3 u = axes[(axis + 1) % 3] * sign;
            const glm::vec3 v = axes[(axis + 2) % 3];
            // n has one nonzero component, so this picks the half extent of its axis: a size of
            // (2, 4, 6) puts the +x face at x = 1.
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            const int first = b.Vertex(c - du - dv, n);
            b.Vertex(c + du - dv, n);
            b.Vertex(c + du + dv, n);
            b.Vertex(c - du + dv, n);
            b.Quad(first, first + 1, first + 2, first + 3);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    std::vector<glm::vec3> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // Starts at the bottom pole, y = -radius, and climbs, as Lathe's normals need. At the
        // poles the ring shrinks to about a point.
        profile.emplace_back(radius * std::sin(a), -radius * std::cos(a), 0.0f);
    }
    return Lathe("Sphere", profile, segments);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
    // Half the straight part: radius 0.5 and height 2 leave 0.5, so the ends reach y = -1 and 1. A
    // height under twice the radius clamps to 0 and gives a ball.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int cap = std::max(segments / 4, 2);
    std::vector<glm::vec3> profile;
    for (int r = 0; r <= cap; ++r) {
        const float a = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(cap);
        profile.emplace_back(radius * std::sin(a), -half - radius * std::cos(a), 0.0f);
    }
    // Starts again at full radius instead of continuing from the last ring; the quads between
    // these two equal rings form the straight wall.
    for (int r = 0; r <= cap; ++r) {
        const float a = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(cap);
        profile.emplace_back(radius * std::cos(a), half + radius * std::sin(a), 0.0f);
    }
    return Lathe("Capsule", profile, segments);
}

std::shared_ptr<Mesh> Torus(float radius, float tube, int segments, int sides) {
    Builder b;
    // Both loops include their end value, doubling the seam in each direction: the defaults make
    // 33 * 17 = 561 vertices.
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        for (int k = 0; k <= sides; ++k) {
            const float t =
                glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
            // Already of unit length, since dir is a horizontal unit vector, so scaling by tube
            // reaches exactly from the tube's middle to its surface.
            const glm::vec3 n = dir * std::cos(t) + glm::vec3(0.0f, std::sin(t), 0.0f);
            b.Vertex(dir * radius + n * tube, n);
        }
    }
    const int row = sides + 1;
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            // A row here is one loop around the tube: adding row steps along the big ring, adding
            // 1 steps around the tube.
            const int a = s * row + k;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
    }
    return b.Finish("Torus");
}

std::shared_ptr<Mesh> Plane(float width, float depth) {
    Builder b;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float x = width * 0.5f, z = depth * 0.5f;
    // The corners go along +z and then +x; z cross x is +y, so the triangles face the same way as
    // the normal.
    const int first = b.Vertex({-x, 0, -z}, up);
    b.Vertex({-x, 0, z}, up);
    b.Vertex({x, 0, z}, up);
    b.Vertex({x, 0, -z}, up);
    b.Quad(first, first + 1, first + 2, first + 3);
    return b.Finish("Plane");
}

}  // namespace engine::PrimitiveMeshes
