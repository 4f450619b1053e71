/*
 * Stores an unscaled radius and derives the world ball from it, on demand for the overlap queries
 * and in FitShape for the Bullet shape. Both scale by the largest absolute component, so queries
 * and simulation agree on the size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/SphereShape.h"

namespace engine {
using namespace physics_detail;

namespace {
float MaxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}
}  // namespace

SphereCollider::SphereCollider() : _shape(std::make_unique<SphereShape>()) {}
SphereCollider::~SphereCollider() = default;

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    NotifyShapeChanged();
}

float SphereCollider::WorldRadius() const {
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; abs keeps a mirrored axis from being ignored.
    return _radius * MaxComponent(glm::abs(transform().lossyScale()));
}

bool SphereCollider::OverlapsSphere(const glm::vec3& centre, float radius) const {
    const float reach = WorldRadius() + radius;
    const glm::vec3 d = centre - WorldCenter();
    // Comparing squares avoids a square root; touching counts as overlap.
    return glm::dot(d, d) <= reach * reach;
}

bool SphereCollider::OverlapsCircleXY(const glm::vec2& centre, float radius) const {
    const glm::vec3 c = WorldCenter();
    // Depth is dropped, so the ball is tested as its full disc at any z.
    const glm::vec2 d = centre - glm::vec2(c.x, c.y);
    const float reach = WorldRadius() + radius;
    return glm::dot(d, d) <= reach * reach;
}

void SphereCollider::Describe(nlohmann::ordered_json& state) const {
    state["radius"] = _radius;
    state["center"] = {center().x, center().y, center().z};
    state["isTrigger"] = isTrigger();
}

ColliderShape& SphereCollider::Shape() {
    return *_shape;
}

void SphereCollider::FitShape(const glm::vec3& absScale) {
    _shape->SetRadius(_radius * MaxComponent(absScale));
}

}  // namespace engine
