#pragma once
// Bullet set up straight, as our physics layer sets it up, for the benchmarks that time our layer
// beside raw Bullet: gravity and a fixed step, static boxes (a trigger is Bullet's own kind, a
// static object without contact response) that sleep after their first step, and dynamic bodies
// with our layer's sleep thresholds. The world owns its statics; the bodies are the caller's,
// who removes them before the world goes.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bench_support {

inline btVector3 Bt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion Bt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

// How a drag in 1/s becomes Bullet's damping at a fixed step, as our layer does it.
inline float BulletDamping(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

// A dynamic body's material and damping (Bullet's own, per second).
struct RawBody {
    float mass = 1.0f;
    float friction = 0.6f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool freezeRotation = false;
};

class RawBulletWorld {
public:
    explicit RawBulletWorld(float step)
        : _step(step),
          _dispatcher(&_config),
          _world(&_dispatcher, &_broadphase, &_solver, &_config) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.setForceUpdateAllAabbs(false);
    }
    ~RawBulletWorld() {
        for (auto& s : _statics)
            _world.removeCollisionObject(s.get());
    }
    RawBulletWorld(const RawBulletWorld&) = delete;
    RawBulletWorld& operator=(const RawBulletWorld&) = delete;

    const btCollisionObject& AddStaticBox(const glm::vec3& half, const btTransform& at,
                                          float friction, bool trigger) {
        _shapes.push_back(std::make_unique<btBoxShape>(Bt(half)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(_shapes.back().get());
        object->setWorldTransform(at);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setFriction(friction);
        _world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        _statics.push_back(std::move(object));
        return *_statics.back();
    }

    // A body on `shape` (which must outlive it), in the world; kept awake when sleeping is off.
    std::unique_ptr<btRigidBody> AddBody(btCollisionShape& shape, const RawBody& b,
                                         const btTransform& at, bool sleeping) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(b.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &shape, inertia);
        info.m_friction = b.friction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(at);
        body->setInterpolationWorldTransform(at);
        body->setSleepingThresholds(0.2f, 0.2f);
        body->setDamping(b.linearDamping, b.angularDamping);
        if (b.freezeRotation) body->setAngularFactor(0.0f);
        if (!sleeping) body->forceActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(body.get());
        return body;
    }
    void RemoveBody(btRigidBody& body) { _world.removeRigidBody(&body); }

    void Step() {
        _world.stepSimulation(_step, 0, _step);
        if (++_steps == 1) {
            // Static objects need one awake step to find what sleeps on them; then they rest.
            for (auto& s : _statics)
                s->forceActivationState(ISLAND_SLEEPING);
        }
    }
    int steps() const { return _steps; }

    // Manifolds with a contact point, those with `leftOut` (a trigger) not counted.
    int TouchingPairs(const btCollisionObject* leftOut) {
        int n = 0;
        for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() == leftOut || m->getBody1() == leftOut) continue;
            n += m->getNumContacts() > 0;
        }
        return n;
    }
    btCollisionDispatcher& dispatcher() { return _dispatcher; }

private:
    float _step;
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    int _steps = 0;
};

}  // namespace bench_support
