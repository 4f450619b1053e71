/*
 * Keeps each setting in the component and passes it on to the Bullet body while there is one.
 * BulletBody turns _proxy into that body or null, and the getters and setters branch on the
 * result: without a body they work on stored values alone. Enabling asks Physics to join, and
 * disabling undoes whichever stage that reached. Mass, kinematic and gravity changes go through
 * Physics, while velocities, damping, forces and the rotation freeze are written to Bullet here.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsProxy.h"

namespace engine {
using namespace physics_detail;

namespace {
btRigidBody* BulletBody(PhysicsProxy* proxy) {
    return proxy ? proxy->rigid() : nullptr;
}
}  // namespace

RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (Physics* physics = world().FindService<Physics>()) physics->RequestJoin(*this);
}

void RigidBody::OnDisable() {
    if (!_physics) return;
    // A request still waiting is withdrawn; only a body past that stage has to leave.
    if (_joinPending) {
        _physics->CancelJoin(*this);
    } else {
        _physics->Leave(*this);
    }
}

void RigidBody::SetMass(float mass) {
    // The floor keeps the mass positive: Bullet treats zero mass as static, and forces are divided
    // by mass.
    _mass = std::max(mass, 1e-6f);
    if (_physics) _physics->MassChanged(*this);
}

glm::vec3 RigidBody::velocity() const {
    btRigidBody* const bt = BulletBody(_proxy);
    if (!bt) return _velocity;
    // A sleeping body is at rest, whatever small speed it fell asleep with.
    if (bt->getActivationState() == ISLAND_SLEEPING) return glm::vec3(0.0f);
    return ToGlm(bt->getLinearVelocity());
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    btRigidBody* const bt = BulletBody(_proxy);
    // Stored even for a kinematic body, whose Bullet velocity is left alone.
    _velocity = velocity;
    if (!bt || _kinematic) return;
    bt->setLinearVelocity(ToBt(velocity));
    // Without this a sleeping body would not move, and velocity() would still report zero.
    bt->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    btRigidBody* const bt = BulletBody(_proxy);
    if (!bt) return _angularVelocity;
    if (bt->getActivationState() == ISLAND_SLEEPING) return glm::vec3(0.0f);
    return ToGlm(bt->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    btRigidBody* const bt = BulletBody(_proxy);
    // A spin requested while frozen is stored as zero, so lifting the freeze does not bring it
    // back.
    _angularVelocity = _freezeRotation ? glm::vec3(0.0f) : angularVelocity;
    if (!bt || _kinematic) return;
    bt->setAngularVelocity(ToBt(_angularVelocity));
    bt->activate(true);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == _kinematic) return;
    _kinematic = kinematic;
    if (_physics) _physics->KinematicChanged(*this);
}

void RigidBody::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    ApplyRotationFreeze();
}

void RigidBody::ApplyRotationFreeze() {
    btRigidBody* const bt = BulletBody(_proxy);
    if (!bt) return;
    bt->setAngularFactor(_freezeRotation ? 0.0f : 1.0f);
    // The zero factor only stops new spin from torques and impulses; spin the body already has
    // must be cleared separately.
    if (_freezeRotation) bt->setAngularVelocity(btVector3(0, 0, 0));
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    if (_physics) _physics->GravityChanged(*this);
}

void RigidBody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    ApplyDamping();
}

void RigidBody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
    ApplyDamping();
}

void RigidBody::ApplyDamping() {
    btRigidBody* const bt = BulletBody(_proxy);
    if (!bt) return;
    // Bullet scales speed by (1 - d)^step; pick d so that one step scales it by 1 / (1 + drag x
    // step).
    const float step = world().time().fixedDeltaTime;
    // With drag 2 and step 0.02, d = 1 - 1.04^-50, about 0.859, and one step scales speed by (1 -
    // d)^0.02 = 1 / 1.04. The guard also avoids dividing by a zero step.
    auto toDamping = [step](float drag) {
        if (drag <= 0.0f || step <= 0.0f) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
    };
    bt->setDamping(toDamping(_drag), toDamping(_angularDrag));
}

void RigidBody::AddForce(const glm::vec3& force) {
    btRigidBody* const bt = BulletBody(_proxy);
    if (!bt) {
        _pendingForce += force;
        return;
    }
    if (_kinematic) return;
    bt->applyCentralForce(ToBt(force));
    bt->activate(true);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point) {
    btRigidBody* const bt = BulletBody(_proxy);
    if (!bt) {
        _pendingForce += force;
        // With no Bullet body to ask, the arm is measured from the object's position: a force (0,
        // 10, 0) applied 2 units along x adds a torque of (0, 0, 20).
        _pendingTorque += glm::cross(point - transform().position(), force);
        return;
    }
    if (_kinematic) return;
    // Bullet expects the point as a world-axis offset from the centre of mass, not as a position.
    bt->applyForce(ToBt(force), ToBt(point) - bt->getCenterOfMassPosition());
    bt->activate(true);
}

glm::vec3 RigidBody::position() const {
    btRigidBody* const bt = BulletBody(_proxy);
    return bt ? ToGlm(bt->getWorldTransform().getOrigin()) : transform().position();
}

bool RigidBody::IsSleeping() const {
    btRigidBody* const bt = BulletBody(_proxy);
    // A kinematic body never counts as sleeping, whatever its activation state.
    return bt && !_kinematic && bt->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    btRigidBody* const bt = BulletBody(_proxy);
    if (bt && !_kinematic) bt->activate(true);
}

void RigidBody::Describe(nlohmann::ordered_json& state) const {
    const glm::vec3 v = velocity();
    state["velocity"] = {v.x, v.y, v.z};
    state["isKinematic"] = _kinematic;
    state["sleeping"] = IsSleeping();
}

}  // namespace engine
