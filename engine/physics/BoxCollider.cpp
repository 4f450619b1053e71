/*
 * Keeps a box's local size and answers overlap queries from the object's current pose, without
 * asking Bullet. FitShape gives Bullet's shape the same scaled half extents that WorldHalfExtents
 * computes, so the two agree. Changing the size goes through NotifyShapeChanged, which has a
 * joined collider refitted.
 */
#include "engine/physics/BoxCollider.h"

#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/BoxShape.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {
using namespace physics_detail;

BoxCollider::BoxCollider() : _shape(std::make_unique<BoxShape>()) {}
BoxCollider::~BoxCollider() = default;

void BoxCollider::SetSize(const glm::vec3& size) {
    // Sizes are kept non-negative.
    _size = glm::abs(size);
    NotifyShapeChanged();
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    return glm::abs(_size * transform().lossyScale()) * 0.5f;
}

physics_detail::ColliderShape& BoxCollider::Shape() {
    return *_shape;
}

void BoxCollider::FitShape(const glm::vec3& absScale) {
    _shape->SetHalfExtents(ToBt(_size * absScale * 0.5f));
}

bool BoxCollider::OverlapsSphere(const glm::vec3& centre, float radius) const {
    const glm::vec3 h = WorldHalfExtents();
    // In the box's own frame the nearest point is a plain clamp per axis. With half extents of 1,
    // a centre at (3,0,0) clamps to (1,0,0), so a radius of 2 just touches. A centre inside clamps
    // to itself, giving distance zero.
    const glm::vec3 local = glm::inverse(WorldRotation()) * (centre - WorldCenter());
    const glm::vec3 closest = glm::clamp(local, -h, h);
    const glm::vec3 d = local - closest;
    return glm::dot(d, d) <= radius * radius;
}

bool BoxCollider::OverlapsCircleXY(const glm::vec2& centre, float radius) const {
    // The box seen along z is the convex hull of its eight corners dropped onto the x-y plane.
    const glm::vec3 h = WorldHalfExtents();
    const glm::quat q = WorldRotation();
    const glm::vec3 c = WorldCenter();
    std::vector<glm::vec2> pts(8);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: i = 5 is (+x, -y, +z).
        const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 w = c + q * corner;
        pts[static_cast<std::size_t>(i)] = glm::vec2(w.x, w.y);
    }
    return CircleTouchesHull2D(pts, centre, radius);
}

void BoxCollider::Describe(nlohmann::ordered_json& state) const {
    state["size"] = {_size.x, _size.y, _size.z};
    state["center"] = {center().x, center().y, center().z};
    state["isTrigger"] = isTrigger();
}

}  // namespace engine
