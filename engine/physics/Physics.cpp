/*
 * Runs a Bullet world as a service of the engine's World, stepped in the Simulation phase. Each
 * body or separate collider in it is represented by a PhysicsProxy, owned by _bodies or _colliders
 * and recycled through _spare. A proxy needs its Bullet object and its owner set before
 * AddToWorld, which picks collision groups and the sleeping policy. RemoveProxyCompletely undoes
 * this in order: forget touching pairs, wake neighbours, leave the Bullet world, recycle.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/physics/detail/PhysicsTuning.h"

namespace engine {
using namespace physics_detail;

namespace {
// Called for each broadphase entry in a box. The upcast gives null for plain collision objects
// such as walls and triggers, so only sleeping dynamic bodies are woken.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && !body->isStaticOrKinematicObject() && !body->isActive()) body->activate(true);
        return true;
    }
};
}  // namespace

Physics::Physics(World& world)
    : _host(&world), _bullet(std::make_unique<physics_detail::BulletWorld>()) {
    _bullet->world.setGravity(ToBt(_gravity));
    // We refresh the boxes of what moved ourselves; static walls need no update every step.
    _bullet->world.setForceUpdateAllAabbs(false);
}

Physics::~Physics() {
    // First, so the host no longer holds this system while its parts are taken down.
    _host->RemoveSystem(*this);
    _events.clear();
    for (Component* c : _pendingJoins) {
        if (!c) continue;
        CancelJoin(*c);
        if (auto* body = dynamic_cast<RigidBody*>(c)) body->_physics = nullptr;
        if (auto* collider = dynamic_cast<Collider*>(c)) collider->_physics = nullptr;
    }
    auto release = [&](std::vector<std::unique_ptr<PhysicsProxy>>& list) {
        for (auto& p : list) {
            if (p->body) {
                p->body->_proxy = nullptr;
                p->body->_physics = nullptr;
            }
            for (Collider* c : p->colliders)
                c->_body = nullptr;
            if (p->kind == PhysicsProxy::Kind::Collider && p->collider) {
                p->collider->_proxy = nullptr;
                // With _physics null, the collider's later OnDisable returns at once instead of
                // calling into this service.
                p->collider->_physics = nullptr;
            }
            RemoveFromWorld(*p);
        }
        list.clear();
    };
    release(_bodies);
    release(_colliders);
}

Physics& Physics::Install(World& world) {
    // Scenes install what they need each time they are built: a second service would step an
    // empty world beside the first every frame.
    if (Physics* existing = world.FindService<Physics>()) return *existing;
    Physics& physics = world.EmplaceService<Physics>(world);
    world.AddSystem(FramePhase::Simulation, physics);
    return physics;
}

void Physics::Run(World& world, FramePhase phase) {
    // Steps by the fixed delta, not the frame's own.
    if (phase == FramePhase::Simulation) Step(world.time().fixedDeltaTime);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bullet->world.setGravity(ToBt(gravity));
    for (auto& p : _bodies) {
        // Setting the world's gravity also writes it into bodies, so those that opt out are put
        // back to zero.
        if (!p->body->useGravity()) p->rigid()->setGravity(btVector3(0, 0, 0));
        if (!p->body->isKinematic()) p->rigid()->activate(true);
    }
}

void Physics::SetSleepingAllowed(bool allowed) {
    _sleepingAllowed = allowed;
    // Covers the bodies already here; later ones get the policy in AddToWorld.
    for (auto& p : _bodies)
        ApplyActivationPolicy(*p);
}

// ---------------------------------------------------------------- proxies

PhysicsProxy& Physics::NewProxy(bool body, SceneObject& object) {
    std::unique_ptr<PhysicsProxy> owned;
    if (!_spare.empty()) {
        owned = std::move(_spare.back());
        _spare.pop_back();
    } else {
        owned = std::make_unique<PhysicsProxy>();
    }
    PhysicsProxy& p = *owned;
    // A recycled proxy gets a new id too, so ids are not reused along with the storage.
    p.id = _nextId++;
    p.kind = body ? PhysicsProxy::Kind::Body : PhysicsProxy::Kind::Collider;
    p.object = &object;
    auto& list = body ? _bodies : _colliders;
    // Taken before the push, so it is the index the proxy is about to occupy; FreeProxy depends on
    // it.
    p.slot = list.size();
    list.push_back(std::move(owned));
    return p;
}

void Physics::FreeProxy(PhysicsProxy& proxy) {
    auto& list = proxy.kind == PhysicsProxy::Kind::Body ? _bodies : _colliders;
    const std::size_t slot = proxy.slot;
    std::unique_ptr<PhysicsProxy> owned = std::move(list[slot]);
    // Removal fills the gap with the last entry instead of shifting the rest. Freeing slot 1 of 4
    // moves slot 3's proxy to slot 1 and updates its slot; freeing the last entry needs no move.
    // List order is therefore not stable.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
    owned->bt.reset();
    owned->compound.reset();
    owned->colliders.clear();
    owned->object = nullptr;
    owned->body = nullptr;
    owned->collider = nullptr;
    owned->trigger = false;
    owned->syncedVersion = ~std::uint64_t{0};
    // Absolute scales are never negative, so -1 cannot equal a real one.
    owned->syncedScale = glm::vec3(-1.0f);
    owned->preStepVelocity = glm::vec3(0.0f);
    owned->stillSteps = 0;
    _spare.push_back(std::move(owned));
}

void Physics::AddToWorld(PhysicsProxy& p) {
    if (p.kind == PhysicsProxy::Kind::Body) {
        const bool kinematic = p.body->isKinematic();
        _bullet->world.addRigidBody(p.rigid(), kinematic ? kKinematicGroup : kDynamicGroup,
                                    kinematic ? kKinematicMask : kDynamicMask);
        // The world resets a body's gravity when it joins.
        if (!p.body->useGravity()) p.rigid()->setGravity(btVector3(0, 0, 0));
    } else {
        _bullet->world.addCollisionObject(p.bt.get(), p.trigger ? kTriggerGroup : kStaticGroup,
                                          p.trigger ? kTriggerMask : kStaticMask);
    }
    ApplyActivationPolicy(p);
}

void Physics::RemoveFromWorld(PhysicsProxy& p) {
    // An object has a broadphase handle only while it is in the world, so removing one that never
    // joined or has already left does nothing.
    if (!p.bt || !p.bt->getBroadphaseHandle()) return;
    if (p.kind == PhysicsProxy::Kind::Body) {
        _bullet->world.removeRigidBody(p.rigid());
    } else {
        _bullet->world.removeCollisionObject(p.bt.get());
    }
}

void Physics::ApplyActivationPolicy(PhysicsProxy& p) {
    btCollisionObject& co = *p.bt;
    if (p.kind == PhysicsProxy::Kind::Collider || p.body->isKinematic()) {
        // Active while it moves (so it meets sleeping bodies), asleep when still (so it keeps
        // nothing awake); the sync step switches it.
        co.forceActivationState(ACTIVE_TAG);
        p.stillSteps = 0;
        return;
    }
    if (_sleepingAllowed) {
        // Bullet's ordinary state change does not leave DISABLE_DEACTIVATION, so it has to be
        // forced before activate can restore normal sleeping.
        if (co.getActivationState() == DISABLE_DEACTIVATION) co.forceActivationState(ACTIVE_TAG);
        co.activate(true);
    } else {
        co.forceActivationState(DISABLE_DEACTIVATION);
    }
}

void Physics::WakeBodiesAround(const PhysicsProxy& proxy) {
    const btCollisionObject& object = *proxy.bt;
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // The margin catches bodies resting against the shape without quite overlapping it: a wall top
    // at 1.00 also finds a box whose underside is at 1.04.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    WakeCallback wake;
    _bullet->broadphase.aabbTest(lo - pad, hi + pad, wake);
}

void Physics::ForgetPairs(PhysicsProxy& proxy) {
    // Drops each pair the proxy is in. Only trigger pairs record an exit; solid contacts end
    // without one. Must run before FreeProxy, which clears the object pointer read here.
    _tracker.Forget(&proxy, [&](const TouchingPair& pair) {
        // A body leaving a trigger leaves it, unless it is going away for good.
        if (!pair.trigger || proxy.object->IsDestroyed()) return;
        PhysicsProxy& other = pair.a == &proxy ? *pair.b : *pair.a;
        if (other.object->IsDestroyed()) return;
        RecordExit(pair);
    });
}

void Physics::RemoveProxyCompletely(PhysicsProxy& p) {
    ForgetPairs(p);
    if (p.bt && p.bt->getBroadphaseHandle() && p.kind == PhysicsProxy::Kind::Body) {
        WakeBodiesAround(p);
    }
    RemoveFromWorld(p);
    // Bodies asleep on a removed wall would otherwise stay hanging where they were. A trigger
    // holds nothing up, so it wakes nobody. This must precede FreeProxy, which releases the Bullet
    // object whose bounds are used.
    if (p.kind == PhysicsProxy::Kind::Collider && !p.trigger && p.bt) WakeBodiesAround(p);
    FreeProxy(p);
}

bool Physics::HasJoinedBody(const SceneObject& object) const {
    const RigidBody* body = object.GetComponent<RigidBody>();
    // A RigidBody that is present but has not joined counts as none.
    return body && body->joined();
}

// ---------------------------------------------------------------- joining

}  // namespace engine
