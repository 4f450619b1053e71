#pragma once
// SphereCollider: a ball of `radius` about the centre, in the object's local frame; the largest of
// the object's world scales stretches the radius (a ball stays round).
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

namespace physics_detail {
class SphereShape;
}

class SphereCollider : public Collider {
public:
    SphereCollider();
    ~SphereCollider() override;

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float WorldRadius() const;

    bool OverlapsSphere(const glm::vec3& centre, float radius) const override;
    bool OverlapsCircleXY(const glm::vec2& centre, float radius) const override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    physics_detail::ColliderShape& Shape() override;
    void FitShape(const glm::vec3& absScale) override;

    float _radius = 0.5f;
    std::unique_ptr<physics_detail::SphereShape> _shape;
};

}  // namespace engine
