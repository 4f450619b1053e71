#pragma once
// CapsuleCollider: a segment with a radius, `height` long from end to end (caps included) along
// the local axis `direction` (0 x, 1 y, 2 z) through the centre. The world scale along that axis
// stretches the height; the larger of the other two stretches the radius. A height below twice the
// radius leaves a ball.
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

namespace physics_detail {
class CapsuleShape;
}

class CapsuleCollider : public Collider {
public:
    CapsuleCollider();
    ~CapsuleCollider() override;

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    // 0, 1 or 2; anything else is clamped.
    void SetDirection(int direction);

    float WorldRadius() const;
    // The ends of the straight part in world space.
    void WorldSegment(glm::vec3& a, glm::vec3& b) const;

    bool OverlapsSphere(const glm::vec3& centre, float radius) const override;
    bool OverlapsCircleXY(const glm::vec2& centre, float radius) const override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    physics_detail::ColliderShape& Shape() override;
    void FitShape(const glm::vec3& absScale) override;
    float ScaledRadius(const glm::vec3& absScale) const;
    float ScaledHalfSegment(const glm::vec3& absScale) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
    std::unique_ptr<physics_detail::CapsuleShape> _shape;
};

}  // namespace engine
