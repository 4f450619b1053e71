#pragma once
// Collision: what OnCollisionEnter receives about the other side of a first contact. It is built
// for the call; the handles in it read as destroyed if the other side is removed later.
#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collider;
class RigidBody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, pointing from the other collider toward the receiver
    float separation = 0.0f;  // negative while the two overlap
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Ref<Collider> collider;       // the other collider
    Ref<SceneObject> gameObject;  // its object
    Ref<RigidBody> rigidbody;     // its body; empty for a static collider
    // Velocity of the other side relative to the receiver, as it was before the step that made
    // the contact (the impact speed, not what the solver left).
    glm::vec3 relativeVelocity{0.0f};
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    Transform* transform() const {
        SceneObject* obj = gameObject.get();
        return obj ? &obj->transform() : nullptr;
    }
};

}  // namespace engine
