#pragma once
// Internal: one buffered contact or trigger event, recorded during the step and delivered after
// it. Sides are held by handles, so a side removed meanwhile reads as gone.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct PhysicsEventSide {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<RigidBody> body;
};

struct PhysicsEvent {
    enum class Kind : std::uint8_t { CollisionEnter, TriggerEnter, TriggerExit };

    Kind kind = Kind::CollisionEnter;
    PhysicsEventSide a;
    PhysicsEventSide b;
    glm::vec3 relativeVelocity{0.0f};  // b's velocity relative to a's
    int contactCount = 0;
    std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // normals point toward a
};

}  // namespace engine
