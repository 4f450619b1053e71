#pragma once
// Internal: one Bullet collision object and what it stands for in the scene. A body's proxy
// carries the body and its solid colliders; a collider's proxy a static or trigger collider.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/detail/BulletMath.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct PhysicsProxy {
    enum class Kind : std::uint8_t { Body, Collider };

    std::uint32_t id = 0;  // join order; orders pairs and so the events, deterministically
    Kind kind = Kind::Collider;
    bool trigger = false;
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;              // Kind::Body
    Collider* collider = nullptr;           // the collider reported to the other side
    std::vector<Collider*> colliders;       // Kind::Body: the colliders making up its shape
    std::unique_ptr<btCollisionObject> bt;  // a btRigidBody for Kind::Body
    std::unique_ptr<btCompoundShape> compound;
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    glm::vec3 syncedScale{-1.0f};
    glm::vec3 preStepVelocity{0.0f};
    int stillSteps = 0;  // kinematic bodies: steps since the transform last moved
    std::size_t slot = 0;

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(bt.get()); }
    static PhysicsProxy* Of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace engine
