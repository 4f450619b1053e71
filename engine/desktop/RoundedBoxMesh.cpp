/*
 * Builds one cube mesh to serve boxes of any size, and works out where its vertices lie on a given
 * box. A vertex holds no final position, only a cube corner and the normal of a face it belongs
 * to; RoundedBoxPoint turns the two into a point from the box's matrix and radius. The builder
 * makes the vertices first, then the triangles of faces, edges and corners, calling
 * RoundedBoxPoint itself to settle which way each triangle winds.
 */
#include "engine/desktop/RoundedBoxMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::desktop {

RoundedBoxMesh MakeBevelledBoxMesh() {
    RoundedBoxMesh mesh;
    // A vertex per face and cube corner on it: face f has normal axis f / 2, sign from f % 2.
    auto corner = [](int i) {
        return glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    };
    auto faceNormal = [](int f) {
        glm::vec3 n(0.0f);
        n[f / 2] = (f % 2) ? -1.0f : 1.0f;
        return n;
    };
    // Comparing floats exactly works here, as both sides are plain 1 or -1.
    auto onFace = [&](int c, int f) { return corner(c)[f / 2] == faceNormal(f)[f / 2]; };
    int vertexOf[6][8];
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 8; ++c) {
            vertexOf[f][c] = -1;
            if (!onFace(c, f)) continue;
            vertexOf[f][c] = static_cast<int>(mesh.vertices.size());
            mesh.vertices.push_back({corner(c), faceNormal(f)});
        }
    }
    // Triangles turned to face outward, judged on a slightly rounded unit box.
    auto triangle = [&](int a, int b, int c) {
        // A radius above zero is needed: without it the edge and corner triangles shrink to no
        // area and their winding could not be told. The box is centred on the origin, so the sum
        // of the three points points outward.
        const glm::mat4 unit(1.0f);
        const glm::vec3 pa = RoundedBoxPoint(mesh.vertices[a], unit, 0.1f);
        const glm::vec3 pb = RoundedBoxPoint(mesh.vertices[b], unit, 0.1f);
        const glm::vec3 pc = RoundedBoxPoint(mesh.vertices[c], unit, 0.1f);
        if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(),
                            {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                             static_cast<std::uint16_t>(c)});
    };
    for (int f = 0; f < 6; ++f) {
        int ring[4], n = 0;
        for (int c = 0; c < 8; ++c)
            if (onFace(c, f)) ring[n++] = c;
        // Round the face in order of angle about its centre.
        const glm::vec3 centre = faceNormal(f);
        // In plain number order the corners would zigzag and the two triangles overlap. Face 0 has
        // corners 1, 3, 5, 7, which sort to 1, 3, 7, 5.
        std::sort(ring, ring + 4, [&](int a, int b) {
            const glm::vec3 u = corner(a) - centre, v = corner(b) - centre;
            const int axisU = (f / 2 + 1) % 3, axisV = (f / 2 + 2) % 3;
            return std::atan2(u[axisV], u[axisU]) < std::atan2(v[axisV], v[axisU]);
        });
        triangle(vertexOf[f][ring[0]], vertexOf[f][ring[1]], vertexOf[f][ring[2]]);
        triangle(vertexOf[f][ring[0]], vertexOf[f][ring[2]], vertexOf[f][ring[3]]);
    }
    // Two cube corners differing in one bit are an edge of the cube.
    for (int c1 = 0; c1 < 8; ++c1) {
        for (int bit : {1, 2, 4}) {
            const int c2 = c1 | bit;
            // A bit already set is skipped, so each of the twelve edges is made once, from its
            // lower-numbered corner.
            if (c2 == c1) continue;
            // The two faces meeting along this edge hold both corners.
            int faces[2], n = 0;
            for (int f = 0; f < 6; ++f)
                if (onFace(c1, f) && onFace(c2, f)) faces[n++] = f;
            triangle(vertexOf[faces[0]][c1], vertexOf[faces[0]][c2], vertexOf[faces[1]][c2]);
            triangle(vertexOf[faces[0]][c1], vertexOf[faces[1]][c2], vertexOf[faces[1]][c1]);
        }
        // Three faces meet at a cube corner, and their three vertices there make the triangle that
        // closes it.
        int around[3], n = 0;
        for (int f = 0; f < 6; ++f)
            if (onFace(c1, f)) around[n++] = vertexOf[f][c1];
        triangle(around[0], around[1], around[2]);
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
    // Corner (1, 1, 1) with normal (1, 0, 0) is drawn in by the radius along y and z but stays on
    // its face. For a 2 x 4 x 1 box and a share of 0.1 the radius is 0.1, and the point goes from
    // (1, 2, 0.5) to (1, 1.9, 0.4).
    return glm::vec3(model * glm::vec4(v.corner * 0.5f, 1.0f)) +
           turn * ((v.normal - v.corner) * radius);
}

}  // namespace engine::desktop
