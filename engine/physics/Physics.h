#pragma once
// Physics: the world's rigid-body simulation, over Bullet.
//
// Shaped like the step of Box2D v3 / Jolt: one Run of the Simulation phase is one fixed step, in
// named phases: read code moves from transforms (a changed Transform::worldVersion is a teleport,
// or a kinematic target) -> Bullet step -> write the simulated poses back (recording the new
// version, so the write-back never reads as a code move, and leaving sleeping bodies alone) ->
// list touching pairs and compare with the previous step -> deliver the buffered events. Events
// are delivered after the step, never from inside Bullet, so handlers may create, move and
// destroy bodies freely. Buffers and pair lists keep their capacity: a warm world does not
// allocate per step. Triggers are tested on the poses the step has just made, so an entry or exit
// comes in the step in which the overlap begins or ends. Bullet never shows through the public
// headers: its objects live behind one pointer, and only engine/physics/detail/ includes it, so a
// game layer that tries to include Bullet does not compile.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsEvent.h"

namespace engine {

class World;
class SceneObject;
class Collider;
class RigidBody;
struct PhysicsProxy;
namespace physics_detail {
struct BulletWorld;
}

enum class QueryTriggers : std::uint8_t { Collide, Ignore };

class Physics : public FrameSystem {
public:
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Adds the service to the world and registers its step in the Simulation phase (a world that
    // has one keeps it). Install it before creating bodies: components join the physics world
    // when they are enabled.
    static Physics& Install(World& world);

    // One step of world.time().fixedDeltaTime.
    void Run(World& world, FramePhase phase) override;
    void Step(float dt);

    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);
    // With sleeping allowed, bodies at rest for a while stop being simulated until something
    // touches or moves them.
    bool sleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // ---- queries against the colliders in the world, on their current poses
    bool CheckSphere(const glm::vec3& centre, float radius, LayerMask mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
    // Appends the colliders touching the sphere to out (in join order); returns how many.
    int OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // A circle in the x-y plane against the colliders' outlines seen along z.
    bool CheckCircle(const glm::vec2& centre, float radius, LayerMask mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
    int OverlapCircle(const glm::vec2& centre, float radius, std::vector<Collider*>& out,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Pushes code moves of transforms into the physics world now (the step does it first anyway).
    void SyncTransforms();

    std::size_t bodyCount() const { return _bodies.size(); }
    std::size_t colliderCount() const { return _colliders.size(); }
    std::size_t touchingPairCount() const { return _tracker.touchingCount(); }
    std::int64_t stepCount() const { return _stepCount; }

    // ---- for RigidBody and Collider. Enabling asks to join; the join happens at the next sync
    // (the next step or query), once the object is fully built, in the order of the requests.
    void RequestJoin(Component& component);
    void CancelJoin(Component& component);
    void Join(RigidBody& body);
    void Leave(RigidBody& body);
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void ShapeChanged(Collider& collider);
    void MassChanged(RigidBody& body);
    void KinematicChanged(RigidBody& body);
    void GravityChanged(RigidBody& body);

private:
    PhysicsProxy& NewProxy(bool body, SceneObject& object);
    void FreeProxy(PhysicsProxy& proxy);
    void BuildBodyShape(PhysicsProxy& proxy, const Collider* leaving);
    void FitBodyShape(PhysicsProxy& proxy, const glm::vec3& absScale);
    void UpdateMassProperties(PhysicsProxy& proxy);
    void AddToWorld(PhysicsProxy& proxy);
    void RemoveFromWorld(PhysicsProxy& proxy);
    void RemoveProxyCompletely(PhysicsProxy& proxy);
    void RebuildBody(RigidBody& body, const Collider* leaving = nullptr);
    bool HasJoinedBody(const SceneObject& object) const;
    glm::vec3 ImpactVelocity(const PhysicsProxy& proxy) const;
    void JoinStatic(Collider& collider);
    void LeaveStatic(Collider& collider);
    void ApplyActivationPolicy(PhysicsProxy& proxy);
    void WakeBodiesAround(const PhysicsProxy& proxy);
    void ForgetPairs(PhysicsProxy& proxy);
    void FlushJoins();

    void SyncBodyFromTransform(PhysicsProxy& proxy);
    void SyncColliderFromTransform(PhysicsProxy& proxy);
    void WriteBack();
    void CollectPairs();
    void CollectTriggerPairs();
    void AddTriggerPair(PhysicsProxy& trigger, PhysicsProxy& other);
    void RecordEnter(const TouchingPair& pair);
    void RecordExit(const TouchingPair& pair);
    void Dispatch();
    void Deliver(PhysicsEvent& event, bool toA);

    template <class Test>
    int Overlap(const glm::vec3& aabbMin, const glm::vec3& aabbMax, LayerMask mask,
                QueryTriggers triggers, std::vector<Collider*>* out, Test&& test);

    World* _host;
    std::unique_ptr<physics_detail::BulletWorld> _bullet;  // before the proxies: outlives them

    std::vector<std::unique_ptr<PhysicsProxy>> _bodies;
    std::vector<std::unique_ptr<PhysicsProxy>> _colliders;
    std::vector<std::unique_ptr<PhysicsProxy>> _spare;  // freed proxies, reused
    ContactTracker _tracker;
    std::vector<PhysicsEvent> _events;
    std::vector<PhysicsProxy*> _queryHits;
    std::vector<Component*> _pendingJoins;
    std::uint32_t _nextId = 1;
    std::int64_t _stepCount = 0;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    bool _sleepingAllowed = true;
    bool _dispatching = false;
};

}  // namespace engine
