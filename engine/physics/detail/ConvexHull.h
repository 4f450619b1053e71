#pragma once
// The convex hull of a point cloud as triangles (each face fanned from its first corner), wound so
// that every triangle's normal, by the left-handed rule the meshes use, points out of the hull.
// Flat or degenerate clouds give what Bullet's hull finder makes of them (possibly nothing).
#include <vector>

#include <glm/vec3.hpp>

namespace engine::physics_detail {

struct HullTriangles {
    std::vector<glm::vec3> points;
    std::vector<int> triangles;
};

HullTriangles ConvexHullOf(const std::vector<glm::vec3>& cloud);

}  // namespace engine::physics_detail
