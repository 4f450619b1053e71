#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/RigidBody.h"

namespace engine {
using namespace physics_detail;

namespace {
// Broadphase groups. Static and kinematic never meet each other; triggers meet everything solid.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kStaticMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kStaticGroup | kKinematicGroup;

// Bullet's defaults (0.8 m/s) would stop a slowly sliding cube in mid-move.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;

glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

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
    : _host(&world),
      _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _config.get())) {
    _world->setGravity(ToBt(_gravity));
    // We refresh the boxes of what moved ourselves; static walls need no update every step.
    _world->setForceUpdateAllAabbs(false);
}

Physics::~Physics() {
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
                p->body->_bt = nullptr;
                p->body->_physics = nullptr;
            }
            for (Collider* c : p->colliders)
                c->_body = nullptr;
            if (p->kind == PhysicsProxy::Kind::Collider && p->collider) {
                p->collider->_proxy = nullptr;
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
    Physics& physics = world.EmplaceService<Physics>(world);
    world.AddSystem(FramePhase::Simulation, physics);
    return physics;
}

void Physics::Run(World& world, FramePhase phase) {
    if (phase == FramePhase::Simulation) Step(world.time().fixedDeltaTime);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    for (auto& p : _bodies) {
        if (!p->body->useGravity()) p->rigid()->setGravity(btVector3(0, 0, 0));
        if (!p->body->isKinematic()) p->rigid()->activate(true);
    }
}

void Physics::SetSleepingAllowed(bool allowed) {
    _sleepingAllowed = allowed;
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
    p.id = _nextId++;
    p.kind = body ? PhysicsProxy::Kind::Body : PhysicsProxy::Kind::Collider;
    p.object = &object;
    auto& list = body ? _bodies : _colliders;
    p.slot = list.size();
    list.push_back(std::move(owned));
    return p;
}

void Physics::FreeProxy(PhysicsProxy& proxy) {
    auto& list = proxy.kind == PhysicsProxy::Kind::Body ? _bodies : _colliders;
    const std::size_t slot = proxy.slot;
    std::unique_ptr<PhysicsProxy> owned = std::move(list[slot]);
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
    owned->syncedScale = glm::vec3(-1.0f);
    owned->preStepVelocity = glm::vec3(0.0f);
    owned->stillSteps = 0;
    _spare.push_back(std::move(owned));
}

void Physics::AddToWorld(PhysicsProxy& p) {
    if (p.kind == PhysicsProxy::Kind::Body) {
        const bool kinematic = p.body->isKinematic();
        _world->addRigidBody(p.rigid(), kinematic ? kKinematicGroup : kDynamicGroup,
                             kinematic ? kKinematicMask : kDynamicMask);
        // The world resets a body's gravity when it joins.
        if (!p.body->useGravity()) p.rigid()->setGravity(btVector3(0, 0, 0));
    } else {
        _world->addCollisionObject(p.bt.get(), p.trigger ? kTriggerGroup : kStaticGroup,
                                   p.trigger ? kTriggerMask : kStaticMask);
    }
    ApplyActivationPolicy(p);
}

void Physics::RemoveFromWorld(PhysicsProxy& p) {
    if (!p.bt || !p.bt->getBroadphaseHandle()) return;
    if (p.kind == PhysicsProxy::Kind::Body) {
        _world->removeRigidBody(p.rigid());
    } else {
        _world->removeCollisionObject(p.bt.get());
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
        if (co.getActivationState() == DISABLE_DEACTIVATION) co.forceActivationState(ACTIVE_TAG);
        co.activate(true);
    } else {
        co.forceActivationState(DISABLE_DEACTIVATION);
    }
}

void Physics::WakeBodiesAround(const btCollisionObject& object) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    WakeCallback wake;
    _broadphase->aabbTest(lo - pad, hi + pad, wake);
}

void Physics::ForgetPairs(PhysicsProxy& proxy) {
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
        WakeBodiesAround(*p.bt);
    }
    RemoveFromWorld(p);
    if (p.kind == PhysicsProxy::Kind::Collider && !p.trigger && p.bt) WakeBodiesAround(*p.bt);
    FreeProxy(p);
}

bool Physics::HasJoinedBody(const SceneObject& object) const {
    const RigidBody* body = object.GetComponent<RigidBody>();
    return body && body->joined();
}

// ---------------------------------------------------------------- joining

void Physics::RequestJoin(Component& component) {
    if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        if (body->_proxy || body->_joinPending) return;
        body->_physics = this;
        body->_joinPending = true;
    } else if (auto* collider = dynamic_cast<Collider*>(&component)) {
        if (collider->joined() || collider->_joinPending) return;
        collider->_physics = this;
        collider->_joinPending = true;
    } else {
        return;
    }
    _pendingJoins.push_back(&component);
}

void Physics::CancelJoin(Component& component) {
    std::replace(_pendingJoins.begin(), _pendingJoins.end(), &component,
                 static_cast<Component*>(nullptr));
    if (auto* body = dynamic_cast<RigidBody*>(&component)) body->_joinPending = false;
    if (auto* collider = dynamic_cast<Collider*>(&component)) collider->_joinPending = false;
}

void Physics::FlushJoins() {
    if (_pendingJoins.empty()) return;
    // Bodies first, so that colliders on their objects become part of them rather than walls.
    for (Component* c : _pendingJoins) {
        auto* body = dynamic_cast<RigidBody*>(c);
        if (!body || !body->_joinPending) continue;
        body->_joinPending = false;
        Join(*body);
    }
    for (Component* c : _pendingJoins) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (!collider || !collider->_joinPending) continue;
        collider->_joinPending = false;
        Join(*collider);
    }
    _pendingJoins.clear();
}

// ---------------------------------------------------------------- bodies

void Physics::Join(RigidBody& body) {
    if (body._proxy) return;
    SceneObject& object = body.gameObject();
    PhysicsProxy& p = NewProxy(true, object);
    p.body = &body;
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, nullptr);
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&p);
    rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    p.bt = std::move(rb);
    body._proxy = &p;
    body._bt = p.rigid();
    body._physics = this;

    BuildBodyShape(p, nullptr);
    const Transform& t = object.transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    btRigidBody& bt = *p.rigid();
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    p.syncedVersion = t.worldVersion();
    if (body.isKinematic()) {
        bt.setCollisionFlags(bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        bt.setLinearVelocity(ToBt(body._velocity));
        bt.setAngularVelocity(ToBt(body._angularVelocity));
        bt.applyCentralForce(ToBt(body._pendingForce));
        bt.applyTorque(ToBt(body._pendingTorque));
    }
    body._pendingForce = glm::vec3(0.0f);
    body._pendingTorque = glm::vec3(0.0f);
    UpdateMassProperties(p);
    body.ApplyDamping();
    body.ApplyRotationFreeze();
    if (!body.useGravity()) bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    AddToWorld(p);
}

void Physics::Leave(RigidBody& body) {
    PhysicsProxy* p = body._proxy;
    if (!p) return;
    btRigidBody& bt = *p->rigid();
    body._velocity = ToGlm(bt.getLinearVelocity());
    body._angularVelocity = ToGlm(bt.getAngularVelocity());
    std::vector<Collider*> colliders;
    colliders.swap(p->colliders);
    for (Collider* c : colliders)
        c->_body = nullptr;
    body._proxy = nullptr;
    body._bt = nullptr;
    RemoveProxyCompletely(*p);
    // Colliders that stay enabled become part of the static scenery.
    for (Collider* c : colliders) {
        if (c->isActiveAndEnabled() && !c->IsDestroyed()) JoinStatic(*c);
    }
}

void Physics::BuildBodyShape(PhysicsProxy& p, const Collider* leaving) {
    for (Collider* c : p.colliders)
        c->_body = nullptr;
    p.colliders.clear();
    for (Collider* c : p.object->GetComponents<Collider>()) {
        if (c == leaving || c->isTrigger() || c->IsDestroyed() || !c->isActiveAndEnabled())
            continue;
        if (c->_proxy) LeaveStatic(*c);
        c->_joinPending = false;  // joins as part of the body
        c->_body = p.body;
        c->_physics = this;
        p.colliders.push_back(c);
    }
    p.collider = p.colliders.empty() ? nullptr : p.colliders.front();
    const bool single = p.colliders.size() == 1 && p.collider->center() == glm::vec3(0.0f);
    p.compound.reset();
    if (!single) {
        p.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.colliders.size()));
        for (Collider* c : p.colliders)
            p.compound->addChildShape(btTransform::getIdentity(), &c->Shape());
    }
    FitBodyShape(p, AbsScale(p.object->transform()));
    btRigidBody& bt = *p.rigid();
    bt.setCollisionShape(single ? &p.collider->Shape() : p.compound.get());
    bt.setFriction(p.collider ? p.collider->friction() : 0.6f);
    bt.setRestitution(p.collider ? p.collider->bounciness() : 0.0f);
}

void Physics::FitBodyShape(PhysicsProxy& p, const glm::vec3& absScale) {
    for (std::size_t i = 0; i < p.colliders.size(); ++i) {
        Collider& c = *p.colliders[i];
        c.FitShape(absScale);
        if (p.compound) {
            const btTransform local(btQuaternion::getIdentity(), ToBt(c.center() * absScale));
            p.compound->updateChildTransform(static_cast<int>(i), local, false);
        }
    }
    if (p.compound) p.compound->recalculateLocalAabb();
    p.syncedScale = absScale;
}

void Physics::UpdateMassProperties(PhysicsProxy& p) {
    btRigidBody& bt = *p.rigid();
    if (p.body->isKinematic()) {
        bt.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = p.body->mass();
        btVector3 inertia(0, 0, 0);
        if (p.colliders.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a shapeless body still needs some
        } else {
            bt.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        bt.setMassProps(mass, inertia);
    }
    bt.updateInertiaTensor();
    p.body->ApplyRotationFreeze();
}

void Physics::RebuildBody(RigidBody& body, const Collider* leaving) {
    PhysicsProxy& p = *body._proxy;
    // Out and back in so the broadphase sees the new shape; the pairs it had stay known, so a
    // contact that goes on is not reported again.
    RemoveFromWorld(p);
    BuildBodyShape(p, leaving);
    UpdateMassProperties(p);
    AddToWorld(p);
}

void Physics::MassChanged(RigidBody& body) {
    if (!body._proxy) return;
    UpdateMassProperties(*body._proxy);
    if (!body.isKinematic()) body._bt->activate(true);
}

void Physics::KinematicChanged(RigidBody& body) {
    PhysicsProxy* p = body._proxy;
    if (!p) return;
    btRigidBody& bt = *p->rigid();
    RemoveFromWorld(*p);
    if (body.isKinematic()) {
        bt.setCollisionFlags(bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setInterpolationWorldTransform(bt.getWorldTransform());
    } else {
        bt.setCollisionFlags(bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setInterpolationWorldTransform(bt.getWorldTransform());
    }
    // Handed over at rest: a kinematic body's speed was only its last move.
    bt.setLinearVelocity(btVector3(0, 0, 0));
    bt.setAngularVelocity(btVector3(0, 0, 0));
    bt.clearForces();
    UpdateMassProperties(*p);
    AddToWorld(*p);
}

void Physics::GravityChanged(RigidBody& body) {
    if (!body._bt) return;
    btRigidBody& bt = *body._bt;
    if (body.useGravity()) {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(ToBt(_gravity));
    } else {
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(btVector3(0, 0, 0));
    }
    if (!body.isKinematic()) bt.activate(true);
}

// ---------------------------------------------------------------- colliders

void Physics::Join(Collider& collider) {
    if (collider._proxy || collider._body) return;
    collider._physics = this;
    if (!collider.isTrigger()) {
        RigidBody* body = collider.gameObject().GetComponent<RigidBody>();
        if (body && body->_proxy) {
            RebuildBody(*body);
            return;
        }
    }
    JoinStatic(collider);
}

void Physics::Leave(Collider& collider) {
    if (collider._proxy) {
        LeaveStatic(collider);
    } else if (RigidBody* body = collider._body) {
        // Its pairs were this collider's: they end with it (the rest of the body may meet the
        // same objects again, as a new contact).
        if (body->_proxy) ForgetPairs(*body->_proxy);
        collider._body = nullptr;
        if (body->_proxy) RebuildBody(*body, &collider);
    }
}

void Physics::JoinStatic(Collider& collider) {
    PhysicsProxy& p = NewProxy(false, collider.gameObject());
    p.collider = &collider;
    p.trigger = collider.isTrigger();
    auto co = std::make_unique<btCollisionObject>();
    co->setUserPointer(&p);
    co->setCollisionShape(&collider.Shape());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co->setCollisionFlags(flags);
    co->setFriction(collider.friction());
    co->setRestitution(collider.bounciness());
    p.bt = std::move(co);
    collider._proxy = &p;
    collider._physics = this;
    SyncColliderFromTransform(p);
    AddToWorld(p);
    if (!p.trigger) WakeBodiesAround(*p.bt);
}

void Physics::LeaveStatic(Collider& collider) {
    PhysicsProxy* p = collider._proxy;
    if (!p) return;
    collider._proxy = nullptr;
    RemoveProxyCompletely(*p);
}

void Physics::ShapeChanged(Collider& collider) {
    if (PhysicsProxy* p = collider._proxy) {
        p->bt->setFriction(collider.friction());
        p->bt->setRestitution(collider.bounciness());
        p->syncedVersion = ~std::uint64_t{0};
        p->syncedScale = glm::vec3(-1.0f);
    } else if (RigidBody* body = collider._body) {
        if (body->_proxy) RebuildBody(*body);
    }
}

}  // namespace engine
