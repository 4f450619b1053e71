// Bodies and colliders joining and leaving the Bullet world, and their shapes and masses.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/physics/detail/PhysicsTuning.h"

namespace engine {
using namespace physics_detail;

// Takes rigid bodies and colliders into and out of the Bullet world and keeps their shapes and
// masses up to date. Enabling only queues a component; FlushJoins, which starts every transform
// sync, does the joining, bodies before colliders. A solid collider on an object with a joined
// body becomes part of that body's shape, and other colliders get a static object and proxy of
// their own. RebuildBody and KinematicChanged take the body out of the world, change it and put it
// back, in that order.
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
    // The queue holds raw pointers, so a component that goes away before the flush has to be
    // withdrawn through CancelJoin.
    _pendingJoins.push_back(&component);
}

void Physics::CancelJoin(Component& component) {
    // Entries are nulled, not erased, which keeps the order of the others and leaves a running
    // FlushJoins loop's iterators valid.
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
        // A cancelled entry is null and a collider fails the cast, so both are passed over here.
        if (!body || !body->_joinPending) continue;
        body->_joinPending = false;
        Join(*body);
    }
    for (Component* c : _pendingJoins) {
        auto* collider = dynamic_cast<Collider*>(c);
        // The flag may have gone down during the first loop. With a body and two solid colliders
        // queued on one object, Join of the body takes in both colliders and clears their flags,
        // so neither joins a second time.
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
    // Built without a motion state or shape: poses are copied by the sync and write-back, and
    // BuildBodyShape sets the shape below.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, nullptr);
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&p);
    rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    p.bt = std::move(rb);
    body._proxy = &p;
    body._physics = this;

    BuildBodyShape(p, nullptr);
    const Transform& t = object.transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    btRigidBody& bt = *p.rigid();
    bt.setWorldTransform(pose);
    // Bullet derives a kinematic body's speed from the gap between these two poses, so they start
    // out equal.
    bt.setInterpolationWorldTransform(pose);
    // Without this the next sync would take the starting pose for a teleport.
    p.syncedVersion = t.worldVersion();
    if (body.isKinematic()) {
        bt.setCollisionFlags(bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        bt.setLinearVelocity(ToBt(body._velocity));
        bt.setAngularVelocity(ToBt(body._angularVelocity));
        bt.applyCentralForce(ToBt(body._pendingForce));
        bt.applyTorque(ToBt(body._pendingTorque));
    }
    // Forces gathered before the join are used up now, or dropped for a kinematic body; left in
    // place they would act again at the next join.
    body._pendingForce = glm::vec3(0.0f);
    body._pendingTorque = glm::vec3(0.0f);
    UpdateMassProperties(p);
    body.ApplyDamping();
    body.ApplyRotationFreeze();
    // Must come before AddToWorld, because Bullet gives a dynamic body the world's gravity on
    // adding it unless this flag is set.
    if (!body.useGravity()) bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    AddToWorld(p);
}

void Physics::Leave(RigidBody& body) {
    PhysicsProxy* p = body._proxy;
    if (!p) return;
    btRigidBody& bt = *p->rigid();
    // Kept in the component so that a later Join can resume with the same motion.
    body._velocity = ToGlm(bt.getLinearVelocity());
    body._angularVelocity = ToGlm(bt.getAngularVelocity());
    std::vector<Collider*> colliders;
    // The list is moved out first, since the proxy is given up for reuse before the colliders are
    // handed on.
    colliders.swap(p->colliders);
    for (Collider* c : colliders)
        c->_body = nullptr;
    body._proxy = nullptr;
    RemoveProxyCompletely(*p);
    // Colliders that stay enabled become part of the static scenery.
    for (Collider* c : colliders) {
        if (c->isActiveAndEnabled() && !c->IsDestroyed()) JoinStatic(*c);
    }
}

// Gathers the object's solid colliders afresh each time. The leaving collider is passed over even
// if it still reads as enabled.
void Physics::BuildBodyShape(PhysicsProxy& p, const Collider* leaving) {
    for (Collider* c : p.colliders)
        c->_body = nullptr;
    p.colliders.clear();
    for (Collider* c : p.object->GetComponents<Collider>()) {
        if (c == leaving || c->isTrigger() || c->IsDestroyed() || !c->isActiveAndEnabled())
            continue;
        // A collider that stood alone gives up its static object first, or its shape would be in
        // the world twice and collide with its own body.
        if (c->_proxy) LeaveStatic(*c);
        c->_joinPending = false;  // joins as part of the body
        c->_body = p.body;
        c->_physics = this;
        p.colliders.push_back(c);
    }
    // The first collider speaks for the whole body: it supplies friction and bounciness and is the
    // one named in events. Without one, no events are recorded for the body.
    p.collider = p.colliders.empty() ? nullptr : p.colliders.front();
    // A bare shape sits at the body's origin, so it serves only a lone collider centred there. One
    // centred at (0, 1, 0) needs a compound to hold the offset, and a body with no colliders gets
    // an empty compound.
    const bool single = p.colliders.size() == 1 && p.collider->center() == glm::vec3(0.0f);
    // Bullet may still point at the old compound until setCollisionShape below, so the body has to
    // be outside the world here, as it is in Join and RebuildBody.
    p.compound.reset();
    if (!single) {
        p.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.colliders.size()));
        for (Collider* c : p.colliders)
            p.compound->addChildShape(btTransform::getIdentity(), &c->Shape().bt());
    }
    FitBodyShape(p, AbsScale(p.object->transform()));
    btRigidBody& bt = *p.rigid();
    bt.setCollisionShape(single ? &p.collider->Shape().bt() : p.compound.get());
    bt.setFriction(p.collider ? p.collider->friction() : 0.6f);
    bt.setRestitution(p.collider ? p.collider->bounciness() : 0.0f);
}

void Physics::FitBodyShape(PhysicsProxy& p, const glm::vec3& absScale) {
    for (std::size_t i = 0; i < p.colliders.size(); ++i) {
        Collider& c = *p.colliders[i];
        c.FitShape(absScale);
        if (p.compound) {
            // Child i belongs to collider i, as both lists were filled in the same order. The
            // offset scales with the object: centre (0, 1, 0) at scale (2, 3, 2) lands at (0, 3,
            // 0). Bounds are recomputed once, after the loop.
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
        // Bullet treats zero mass as infinite, so contacts and forces cannot push a kinematic
        // body.
        bt.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = p.body->mass();
        btVector3 inertia(0, 0, 0);
        if (p.colliders.empty()) {
            // Mass 2 gives 0.2 about each axis. Bullet turns zero inertia into zero inverse
            // inertia, which would stop the body from turning.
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
    // Follows the shape, because the inertia is calculated from it.
    UpdateMassProperties(p);
    AddToWorld(p);
}

void Physics::MassChanged(RigidBody& body) {
    // Nothing is lost for a body that has not joined: Join reads the mass itself.
    if (!body._proxy) return;
    UpdateMassProperties(*body._proxy);
    if (!body.isKinematic()) body._proxy->rigid()->activate(true);
}

void Physics::KinematicChanged(RigidBody& body) {
    PhysicsProxy* p = body._proxy;
    if (!p) return;
    btRigidBody& bt = *p->rigid();
    // Bullet looks at the kinematic flag when a body is added, for instance to decide whether it
    // receives gravity, so the change is made outside the world.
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
    if (!body._proxy) return;
    btRigidBody& bt = *body._proxy->rigid();
    if (body.useGravity()) {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from handing out gravity; the body keeps its own value,
        // which has to be changed as well.
        bt.setGravity(ToBt(_gravity));
    } else {
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body would otherwise stay where it is despite the change.
    if (!body.isKinematic()) bt.activate(true);
}

// ---------------------------------------------------------------- colliders

void Physics::Join(Collider& collider) {
    if (collider._proxy || collider._body) return;
    collider._physics = this;
    if (!collider.isTrigger()) {
        RigidBody* body = collider.gameObject().GetComponent<RigidBody>();
        if (body && body->_proxy) {
            // The rebuild finds this collider among the object's components. If the body has not
            // joined yet, the collider stands as static until the body's Join takes it over.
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
    co->setCollisionShape(&collider.Shape().bt());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed.
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co->setCollisionFlags(flags);
    co->setFriction(collider.friction());
    co->setRestitution(collider.bounciness());
    p.bt = std::move(co);
    collider._proxy = &p;
    collider._physics = this;
    // Placed before it enters the world. Having no broadphase handle yet, the sync returns before
    // its own waking step, so the waking is done below.
    SyncColliderFromTransform(p);
    AddToWorld(p);
    if (!p.trigger) WakeBodiesAround(p);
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
        // Both records are spoiled so that the next sync does the work. With the version alone,
        // the sync would place the collider again but skip FitShape, as the scale would still
        // match; an absolute scale never equals -1.
        p->syncedVersion = ~std::uint64_t{0};
        p->syncedScale = glm::vec3(-1.0f);
    } else if (RigidBody* body = collider._body) {
        if (body->_proxy) RebuildBody(*body);
    }
}

}  // namespace engine
