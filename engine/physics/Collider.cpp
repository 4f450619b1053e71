#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
    if (Physics* physics = world().FindService<Physics>()) physics->RequestJoin(*this);
}

void Collider::OnDisable() {
    if (!_physics) return;
    if (_joinPending) {
        _physics->CancelJoin(*this);
    } else {
        _physics->Leave(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    // A trigger is its own collision object, a solid collider may be part of a body: rejoin.
    Physics* physics = joined() ? _physics : nullptr;  // a pending join takes the new flag as is
    if (physics) physics->Leave(*this);
    _isTrigger = trigger;
    if (physics) physics->Join(*this);
}

void Collider::ReplaceShape(const std::function<void()>& replace) {
    Physics* physics = joined() ? _physics : nullptr;  // a pending join takes the new shape as is
    if (physics) physics->Leave(*this);
    replace();
    if (physics) physics->Join(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    NotifyShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = friction < 0.0f ? 0.0f : friction;
    NotifyShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = bounciness < 0.0f ? 0.0f : (bounciness > 1.0f ? 1.0f : bounciness);
    NotifyShapeChanged();
}

void Collider::NotifyShapeChanged() {
    if (_physics && joined()) _physics->ShapeChanged(*this);
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(_center);
}
glm::quat Collider::WorldRotation() const {
    return transform().rotation();
}

}  // namespace engine
