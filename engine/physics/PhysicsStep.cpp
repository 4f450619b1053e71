// The step of Physics, phase by phase: sync from transforms, Bullet step, write-back, pairs
// (the triggers' in PhysicsTriggers.cpp), events.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/StepGuard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PhysicsProxy.h"

namespace engine {
using namespace physics_detail;

namespace {
// A pair starts touching when its closest points meet (Bullet also keeps points a little apart);
// once touching it stays so while Bullet keeps any point for it, so resting jitter is no new
// contact.
constexpr float kEnterDistance = 0.0f;
}  // namespace

void Physics::Step(float dt) {
    ++_stepCount;
    SyncTransforms();
    for (auto& p : _bodies)
        p->preStepVelocity = ToGlm(p->rigid()->getLinearVelocity());
    _bullet->world.stepSimulation(dt, 0, dt);
    WriteBack();
    CollectPairs();
    Dispatch();
}

void Physics::SyncTransforms() {
    FlushJoins();
    for (auto& p : _bodies)
        SyncBodyFromTransform(*p);
    for (auto& p : _colliders)
        SyncColliderFromTransform(*p);
}

void Physics::SyncBodyFromTransform(PhysicsProxy& p) {
    btRigidBody& bt = *p.rigid();
    const bool kinematic = p.body->isKinematic();
    const Transform& t = p.object->transform();
    const std::uint64_t version = t.worldVersion();
    if (version == p.syncedVersion) {
        // A still kinematic body goes to sleep after one step at rest (its speed then reads
        // zero), so it keeps nothing around it awake.
        if (kinematic && _sleepingAllowed && ++p.stillSteps >= 2 &&
            bt.getActivationState() != ISLAND_SLEEPING) {
            bt.forceActivationState(ISLAND_SLEEPING);
        }
        return;
    }
    const glm::vec3 scale = glm::abs(t.lossyScale());
    if (scale != p.syncedScale) {
        FitBodyShape(p, scale);
        UpdateMassProperties(p);
    }
    const btTransform pose = ToBt(t.position(), t.rotation());
    bt.setWorldTransform(pose);
    if (kinematic) {
        // The previous pose stays as the interpolation pose: Bullet derives the push speed.
        bt.forceActivationState(ACTIVE_TAG);
        p.stillSteps = 0;
    } else {
        bt.setInterpolationWorldTransform(pose);
        bt.activate(true);
    }
    if (bt.getBroadphaseHandle()) _bullet->world.updateSingleAabb(&bt);
    p.syncedVersion = version;
}

void Physics::SyncColliderFromTransform(PhysicsProxy& p) {
    btCollisionObject& co = *p.bt;
    const Transform& t = p.object->transform();
    const std::uint64_t version = t.worldVersion();
    if (version == p.syncedVersion) {
        if (p.stillSteps++ >= 1 && co.getActivationState() != ISLAND_SLEEPING) {
            co.forceActivationState(ISLAND_SLEEPING);
        }
        return;
    }
    Collider& c = *p.collider;
    const glm::vec3 scale = glm::abs(t.lossyScale());
    if (scale != p.syncedScale) {
        c.FitShape(scale);
        p.syncedScale = scale;
    }
    const btTransform pose = ToBt(t.TransformPoint(c.center()), t.rotation());
    co.setWorldTransform(pose);
    co.setInterpolationWorldTransform(pose);
    p.syncedVersion = version;
    if (!co.getBroadphaseHandle()) return;
    co.forceActivationState(ACTIVE_TAG);
    p.stillSteps = 0;
    _bullet->world.updateSingleAabb(&co);
    // A wall moved by code must not leave bodies asleep in the air or inside it.
    if (!p.trigger) WakeBodiesAround(p);
}

void Physics::WriteBack() {
    for (auto& p : _bodies) {
        if (p->body->isKinematic()) continue;
        const btRigidBody& bt = *p->rigid();
        // Sleeping bodies did not move: leave their transforms (and versions) alone.
        if (bt.getActivationState() == ISLAND_SLEEPING) continue;
        const btTransform& x = bt.getWorldTransform();
        Transform& t = p->object->transform();
        t.SetPositionAndRotation(ToGlm(x.getOrigin()), ToGlm(x.getRotation()));
        p->syncedVersion = t.worldVersion();
    }
}

void Physics::CollectPairs() {
    _tracker.BeginStep();
    // Triggers first: their exact tests borrow manifolds of the dispatcher for a moment, and the
    // contact pairs below keep their manifolds' places in its list until the events are recorded.
    CollectTriggerPairs();
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        PhysicsProxy* p0 = PhysicsProxy::Of(m->getBody0());
        PhysicsProxy* p1 = PhysicsProxy::Of(m->getBody1());
        if (!p0 || !p1 || p0->object == p1->object) continue;
        if (p0->trigger || p1->trigger) continue;  // the trigger pass decides those
        const std::uint64_t key = ContactTracker::KeyOf(p0->id, p1->id);
        float closest = m->getContactPoint(0).getDistance();
        for (int k = 1; k < points; ++k)
            closest = std::min(closest, m->getContactPoint(k).getDistance());
        if (closest > kEnterDistance && !_tracker.WasTouching(key)) continue;
        TouchingPair pair;
        pair.key = key;
        pair.a = p0->id < p1->id ? p0 : p1;
        pair.b = p0->id < p1->id ? p1 : p0;
        pair.manifold = i;
        _tracker.Add(pair);
    }
    _tracker.FinishStep([this](const TouchingPair& pair) { RecordEnter(pair); },
                        [this](const TouchingPair& pair) {
                            if (pair.trigger) RecordExit(pair);
                        });
}

namespace {
void FillSide(PhysicsEventSide& side, const PhysicsProxy& p) {
    side.collider = Ref<Collider>(p.collider);
    side.object = Ref<SceneObject>(p.object);
    side.body = Ref<RigidBody>(p.body);
}
}  // namespace

glm::vec3 Physics::ImpactVelocity(const PhysicsProxy& p) const {
    if (p.kind != PhysicsProxy::Kind::Body) return glm::vec3(0.0f);
    // A kinematic body's speed is known only once the step has derived it from its move.
    if (p.body->isKinematic()) return ToGlm(p.rigid()->getLinearVelocity());
    return p.preStepVelocity;
}

void Physics::RecordEnter(const TouchingPair& pair) {
    if (!pair.a->collider || !pair.b->collider) return;
    PhysicsEvent& e = _events.emplace_back();
    e.kind = pair.trigger ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter;
    FillSide(e.a, *pair.a);
    FillSide(e.b, *pair.b);
    e.contactCount = 0;
    if (pair.trigger) return;
    e.relativeVelocity = ImpactVelocity(*pair.b) - ImpactVelocity(*pair.a);
    const btPersistentManifold& m = *_bullet->dispatcher.getManifoldByIndexInternal(pair.manifold);
    const bool aIsBody0 = PhysicsProxy::Of(m.getBody0()) == pair.a;
    const int n = std::min(m.getNumContacts(), Collision::kMaxContacts);
    for (int k = 0; k < n; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        ContactPoint& out = e.contacts[static_cast<std::size_t>(k)];
        out.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body1 toward body0.
        const glm::vec3 n0 = ToGlm(pt.m_normalWorldOnB);
        out.normal = aIsBody0 ? n0 : -n0;
        out.separation = pt.getDistance();
    }
    e.contactCount = n;
}

void Physics::RecordExit(const TouchingPair& pair) {
    if (!pair.a->collider || !pair.b->collider) return;
    PhysicsEvent& e = _events.emplace_back();
    e.kind = PhysicsEvent::Kind::TriggerExit;
    FillSide(e.a, *pair.a);
    FillSide(e.b, *pair.b);
    e.contactCount = 0;
    e.relativeVelocity = glm::vec3(0.0f);
}

void Physics::Dispatch() {
    if (_dispatching) return;
    _dispatching = true;
    // Handlers may add events (a body leaving a trigger); the loop reaches them too.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        PhysicsEvent e = std::move(_events[i]);
        const SceneObject* a = e.a.object.get();
        const SceneObject* b = e.b.object.get();
        // Destroyed (or, for a first contact, deactivated) by an earlier handler: no more events.
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        if (!e.a.collider || !e.b.collider) continue;
        if (e.kind != PhysicsEvent::Kind::TriggerExit &&
            (!a->activeInHierarchy() || !b->activeInHierarchy())) {
            continue;
        }
        // Both sides of one contact hear of it, one after the other, even if the first side's
        // handler has just destroyed the second: the contact happened to both.
        Deliver(e, true);
        Deliver(e, false);
    }
    _events.clear();
    _dispatching = false;
}

void Physics::Deliver(PhysicsEvent& e, bool toA) {
    PhysicsEventSide& self = toA ? e.a : e.b;
    PhysicsEventSide& other = toA ? e.b : e.a;
    SceneObject* object = self.object.get();
    Collider* otherCollider = other.collider.get();
    if (!object || !otherCollider || !object->activeInHierarchy()) return;
    Collision collision;
    if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
        collision.collider = other.collider;
        collision.gameObject = other.object;
        collision.rigidbody = other.body;
        collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
        collision.contactCount = e.contactCount;
        for (int k = 0; k < e.contactCount; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            collision.contacts[i] = e.contacts[i];
            if (!toA) collision.contacts[i].normal = -e.contacts[i].normal;
        }
    }
    // Index, not iterators: a handler may add components.
    for (std::size_t k = 0; k < object->components().size(); ++k) {
        Component& c = *object->components()[k];
        if (!c.isActiveAndEnabled()) continue;
        switch (e.kind) {
            case PhysicsEvent::Kind::CollisionEnter:
                GuardStep(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
                break;
            case PhysicsEvent::Kind::TriggerEnter:
                GuardStep(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*otherCollider); });
                break;
            case PhysicsEvent::Kind::TriggerExit:
                GuardStep(c, "OnTriggerExit", [&] { c.OnTriggerExit(*otherCollider); });
                break;
        }
    }
}

}  // namespace engine
