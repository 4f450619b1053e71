#pragma once
// RigidBody: makes its object a simulated body. Its shape is made of the solid colliders on the
// same object. Values can be read and written at any time; writes take effect in the next physics
// step. Forces added between two steps act during exactly the next step, so a force F on a body
// of mass m changes its speed by F x step / m.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Physics;
struct PhysicsProxy;

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second, world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // A kinematic body follows its transform (code, tweens) and pushes dynamic bodies without
    // being pushed; turning it off hands the body to the simulation at rest.
    bool isKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    // Freezes rotation about all three axes; lifting it lets contacts spin the body again.
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Drag in 1/s: speed shrinks by 1 / (1 + drag x step) per step.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    void AddForce(const glm::vec3& force);
    // Also spins the body: the torque is (point - centre of mass) x force.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point);

    // The simulated position (the object's origin).
    glm::vec3 position() const;
    bool IsSleeping() const;
    void WakeUp();
    bool joined() const { return _proxy != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    friend class Physics;
    void ApplyDamping();
    void ApplyRotationFreeze();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _freezeRotation = false;
    bool _useGravity = true;
    // Kept while the body is outside the world, handed over when it joins.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _pendingForce{0.0f};
    glm::vec3 _pendingTorque{0.0f};
    Physics* _physics = nullptr;
    PhysicsProxy* _proxy = nullptr;  // while the body is in the physics world
    bool _joinPending = false;
};

}  // namespace engine
