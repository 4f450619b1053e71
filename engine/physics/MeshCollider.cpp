/*
 * Turns a Mesh into a triangle list used both by the Bullet shape and by the overlap queries.
 * Rebuild copies the triangles, or their convex hull, in the mesh's own frame, and runs inside
 * ReplaceShape so that a joined collider is out of the physics world while its shape changes. The
 * queries place those triangles in the world on every call, so they follow the object's current
 * pose at the cost of a fresh list each time.
 */
#include "engine/physics/MeshCollider.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/ConvexHull.h"
#include "engine/physics/detail/MeshShape.h"
#include "engine/physics/detail/ShapeGeometry.h"
#include "engine/render/Mesh.h"

namespace engine {
using namespace physics_detail;

MeshCollider::MeshCollider() : _shape(std::make_unique<MeshShape>()) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    // Rebuilds even when given the same mesh again, since that is how edits to it are picked up.
    ReplaceShape([this] { Rebuild(); });
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == _convex) return;
    _convex = convex;
    ReplaceShape([this] { Rebuild(); });
}

void MeshCollider::Rebuild() {
    // With no mesh the lists stay empty and the shape is built from nothing.
    _points.clear();
    _triangles.clear();
    if (_mesh) {
        const std::vector<int> tris = _mesh->triangles();
        if (_convex) {
            std::vector<glm::vec3> used;
            used.reserve(tris.size());
            // Goes through the triangle indices, so a vertex no triangle uses cannot enlarge the
            // hull.
            for (int i : tris)
                used.push_back(_mesh->vertices()[static_cast<std::size_t>(i)]);
            HullTriangles hull = ConvexHullOf(used);
            _points = std::move(hull.points);
            _triangles = std::move(hull.triangles);
        } else {
            _points = _mesh->vertices();
            _triangles = tris;
        }
    }
    _shape->Build(_points, _triangles, _convex);
}

void MeshCollider::WorldTriangles(std::vector<glm::vec3>& out) const {
    out.clear();
    out.reserve(_triangles.size());
    // As the physics world places the shape: the centre, then the rotation of the scaled points.
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const glm::quat rotation = WorldRotation();
    const glm::vec3 origin = WorldCenter();
    for (int i : _triangles)
        out.push_back(origin + rotation * (scale * _points[static_cast<std::size_t>(i)]));
}

bool MeshCollider::OverlapsSphere(const glm::vec3& centre, float radius) const {
    std::vector<glm::vec3> tris;
    WorldTriangles(tris);
    if (tris.empty()) return false;
    // Only a convex shape has an inside. The flag survives while the centre lies on or behind each
    // face, which relies on the hull's triangles being wound outward. A ball of radius 0.1 in the
    // middle of a unit cube is 0.5 from each face, yet overlaps.
    bool inside = _convex;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 d =
            centre - ClosestPointOnTriangle(centre, tris[i], tris[i + 1], tris[i + 2]);
        if (glm::dot(d, d) <= radius * radius) return true;
        if (inside) {
            const glm::vec3 n = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
            inside = glm::dot(n, centre - tris[i]) <= 0.0f;
        }
    }
    return inside;
}

bool MeshCollider::OverlapsCircleXY(const glm::vec2& centre, float radius) const {
    std::vector<glm::vec3> tris;
    WorldTriangles(tris);
    if (_convex) {
        // The shadow of a convex solid is the hull of its corners' shadows, so repeated corners do
        // no harm.
        std::vector<glm::vec2> outline;
        outline.reserve(tris.size());
        for (const glm::vec3& p : tris)
            outline.emplace_back(p.x, p.y);
        return CircleTouchesHull2D(outline, centre, radius);
    }
    // Each triangle is tested by its own shadow, so gaps between triangles stay open.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        if (CircleTouchesTriangle2D(centre, radius, {tris[i].x, tris[i].y},
                                    {tris[i + 1].x, tris[i + 1].y}, {tris[i + 2].x, tris[i + 2].y}))
            return true;
    }
    return false;
}

void MeshCollider::Describe(nlohmann::ordered_json& state) const {
    DescribeMesh(_mesh.get(), state);
    state["convex"] = _convex;
    state["isTrigger"] = isTrigger();
}

ColliderShape& MeshCollider::Shape() {
    return *_shape;
}

void MeshCollider::FitShape(const glm::vec3& absScale) {
    _shape->SetScale(absScale);
}

}  // namespace engine
