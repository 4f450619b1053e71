/*
 * Wraps a point cloud in its convex hull and returns the corners with outward-facing triangles.
 * Bullet supplies vertices and polygonal faces; each face's edge loop is walked, then cut into
 * triangles. The triangle indices refer to the returned points, which keep Bullet's vertex order.
 */
#include "engine/physics/detail/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>
#include <glm/geometric.hpp>

#include "engine/physics/detail/BulletMath.h"

namespace engine::physics_detail {

HullTriangles ConvexHullOf(const std::vector<glm::vec3>& cloud) {
    HullTriangles out;
    if (cloud.size() < 3) return out;
    btConvexHullComputer computer;
    computer.compute(&cloud[0].x, static_cast<int>(sizeof(glm::vec3)),
                     static_cast<int>(cloud.size()), 0.0f, 0.0f);
    for (int i = 0; i < computer.vertices.size(); ++i)
        out.points.push_back(ToGlm(computer.vertices[i]));
    glm::vec3 middle(0.0f);
    for (const glm::vec3& p : out.points)
        middle += p;
    if (!out.points.empty()) middle /= static_cast<float>(out.points.size());
    std::vector<int> corners;
    for (int f = 0; f < computer.faces.size(); ++f) {
        corners.clear();
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        do {
            corners.push_back(e->getSourceVertex());
            e = e->getNextEdgeOfFace();
        } while (e != first && corners.size() <= static_cast<std::size_t>(computer.edges.size()));
        // A fan from the first corner: corners 0 to 4 give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
            int a = corners[0], b = corners[k], c = corners[k + 1];
            const glm::vec3 pa = out.points[static_cast<std::size_t>(a)];
            const glm::vec3 n = glm::cross(out.points[static_cast<std::size_t>(b)] - pa,
                                           out.points[static_cast<std::size_t>(c)] - pa);
            // The average of the corners lies within the hull, so a normal pointing towards it
            // means inward winding, and swapping two corners flips it.
            if (glm::dot(n, pa - middle) < 0.0f) std::swap(b, c);
            out.triangles.insert(out.triangles.end(), {a, b, c});
        }
    }
    return out;
}

}  // namespace engine::physics_detail
