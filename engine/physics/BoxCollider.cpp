#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/BoxShape.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine {
using namespace physics_detail;

namespace {
float Cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float DistanceToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}
}  // namespace

BoxCollider::BoxCollider() : _shape(std::make_unique<BoxShape>()) {}
BoxCollider::~BoxCollider() = default;

void BoxCollider::SetSize(const glm::vec3& size) {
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
    std::array<glm::vec2, 8> pts;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 w = c + q * corner;
        pts[static_cast<std::size_t>(i)] = glm::vec2(w.x, w.y);
    }
    std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::array<glm::vec2, 16> hull;
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {  // lower chain
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    const std::size_t n = k > 1 ? k - 1 : k;  // the last point repeats the first
    if (n >= 3) {
        bool inside = true;
        for (std::size_t i = 0; i < n && inside; ++i) {
            inside = Cross2(hull[i], hull[(i + 1) % n], centre) >= 0.0f;
        }
        if (inside) return true;
    }
    float best = glm::length(centre - hull[0]);
    for (std::size_t i = 0; i + 1 < k; ++i)
        best = std::min(best, DistanceToSegment(centre, hull[i], hull[i + 1]));
    return best <= radius;
}

void BoxCollider::Describe(nlohmann::ordered_json& state) const {
    state["size"] = {_size.x, _size.y, _size.z};
    state["center"] = {center().x, center().y, center().z};
    state["isTrigger"] = isTrigger();
}

}  // namespace engine
