/*
 * Treats a capsule as a straight segment plus a radius, so each overlap test is a point-to-segment
 * distance against the sum of two radii. ScaledRadius and ScaledHalfSegment serve both the world
 * queries and FitShape, which keeps Bullet's shape and the queries the same size.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/CapsuleShape.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {
using namespace physics_detail;

CapsuleCollider::CapsuleCollider() : _shape(std::make_unique<CapsuleShape>()) {}
CapsuleCollider::~CapsuleCollider() = default;

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    NotifyShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::abs(height);
    NotifyShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    NotifyShapeChanged();
}

float CapsuleCollider::ScaledRadius(const glm::vec3& absScale) const {
    // Only the two axes across the capsule count: with direction 1 and scale (3,1,2) the radius is
    // multiplied by 3.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != _direction) across = std::max(across, absScale[i]);
    }
    return _radius * across;
}

float CapsuleCollider::ScaledHalfSegment(const glm::vec3& absScale) const {
    // Taking one cap off half the height leaves half the straight part. The defaults give 2 * 0.5
    // - 0.5 = 0.5; at scale (3,1,1) it is 1 - 1.5, held at zero, which leaves a ball of radius
    // 1.5.
    return std::max(_height * absScale[_direction] * 0.5f - ScaledRadius(absScale), 0.0f);
}

float CapsuleCollider::WorldRadius() const {
    return ScaledRadius(glm::abs(transform().lossyScale()));
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b) const {
    glm::vec3 axis(0.0f);
    // For a ball this is zero and both ends fall on the centre.
    axis[_direction] = ScaledHalfSegment(glm::abs(transform().lossyScale()));
    const glm::vec3 c = WorldCenter();
    const glm::vec3 half = WorldRotation() * axis;
    a = c - half;
    b = c + half;
}

bool CapsuleCollider::OverlapsSphere(const glm::vec3& centre, float radius) const {
    glm::vec3 a, b;
    WorldSegment(a, b);
    const glm::vec3 d = centre - ClosestPointOnSegment(centre, a, b);
    const float reach = WorldRadius() + radius;
    // Comparing squares avoids a square root; touching exactly counts as overlap.
    return glm::dot(d, d) <= reach * reach;
}

bool CapsuleCollider::OverlapsCircleXY(const glm::vec2& centre, float radius) const {
    // Seen along z a capsule is its segment's shadow widened by the radius.
    glm::vec3 a, b;
    WorldSegment(a, b);
    return DistanceToSegment2D(centre, {a.x, a.y}, {b.x, b.y}) <= WorldRadius() + radius;
}

void CapsuleCollider::Describe(nlohmann::ordered_json& state) const {
    state["radius"] = _radius;
    state["height"] = _height;
    state["direction"] = _direction;
    state["center"] = {center().x, center().y, center().z};
    state["isTrigger"] = isTrigger();
}

ColliderShape& CapsuleCollider::Shape() {
    return *_shape;
}

void CapsuleCollider::FitShape(const glm::vec3& absScale) {
    // The shape takes half the straight part, without the caps, not half the full height.
    _shape->SetDimensions(_direction, ScaledRadius(absScale), ScaledHalfSegment(absScale));
}

}  // namespace engine
