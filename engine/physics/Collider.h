#pragma once
// Collider: the solid (or trigger) shape of a scene object. On an object with a RigidBody the
// solid colliders make up that body's shape; anywhere else a collider is static (walls, floor).
// A trigger collider never collides: it reports bodies entering and leaving it. Shapes follow the
// object's world scale. Friction and bounciness combine by product, as Bullet does.
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Physics;
class RigidBody;
struct PhysicsProxy;
namespace physics_detail {
class ColliderShape;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local (scaled) frame.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float friction() const { return _friction; }
    void SetFriction(float friction);
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body whose shape this collider is part of, if any.
    RigidBody* attachedRigidbody() const { return _body; }
    // Whether the collider takes part in the physics world now.
    bool joined() const { return _proxy != nullptr || _body != nullptr; }

    // Exact tests against the collider's current world pose (transform, centre, size, scale).
    virtual bool OverlapsSphere(const glm::vec3& centre, float radius) const = 0;
    // A circle in the x-y plane: does the collider's outline seen along z touch it?
    virtual bool OverlapsCircleXY(const glm::vec2& centre, float radius) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // The shape's material or geometry changed; the physics world refits it.
    void NotifyShapeChanged();
    // For a shape that is replaced rather than refitted (a new mesh): the collider is out of the
    // physics world while `replace` runs and back in afterwards.
    void ReplaceShape(const std::function<void()>& replace);

    // World pose of the shape's centre.
    glm::vec3 WorldCenter() const;
    glm::quat WorldRotation() const;

private:
    friend class Physics;
    // The physics shape owned by the collider, sized for its local size (scale not applied).
    virtual physics_detail::ColliderShape& Shape() = 0;
    // Resizes the shape for the object's absolute world scale.
    virtual void FitShape(const glm::vec3& absScale) = 0;

    glm::vec3 _center{0.0f};
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    bool _isTrigger = false;
    Physics* _physics = nullptr;
    PhysicsProxy* _proxy = nullptr;  // its own collision object (static or trigger)
    RigidBody* _body = nullptr;      // or the body whose shape it belongs to
    bool _joinPending = false;
};

}  // namespace engine
