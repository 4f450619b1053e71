/*
 * Rebuilds the planned boxes and cubes as Bullet objects and steps them, playing the shot cycle by
 * adding, pushing and replacing bodies directly. _bodies owns each shape and rigid body, while
 * _shot, _flying and _twin only point at them and have to be reset when their body goes.
 * StepWithShots() changes the bodies first, then calls Step(), which also fills the draw list, and
 * looks for the hit last. Each body leaves _bullet before its memory is freed.
 */
#include "RawPlozarWorld.h"

#include <algorithm>
#include <cmath>

namespace plozar_bench {
namespace {

using bench_support::Bt;

// The shot cycle, in steps from the cycle's start, as the benchmark drives the game: the twin goes
// down at once, the pointer goes down and up in the next two frames and the force acts in the
// step after; the next waiting cube comes half a second after the shot.
constexpr int kShotStep = 3;
// The pointer goes up at step 2, and 25 steps of 0.02 s are the half second after it.
constexpr int kNextCubeStep = 2 + 25;
constexpr float kShotForce = 4500.0f;
constexpr float kLaunchZ = 0.0f;
// Has to match kTwinZ in PlozarGame.cpp, or the two sides' shots fly different distances.
constexpr float kTwinZ = 9.0f;
constexpr float kEndLineZ = 5.0f;

}  // namespace

RawPlozarWorld::RawPlozarWorld(const WorldPlan& plan, bool sleeping)
    : _bullet(kStep), _sleeping(sleeping) {
    for (const StaticPlan& s : plan.statics) {
        const btCollisionObject& object = _bullet.AddStaticBox(
            s.half, btTransform(Bt(s.rotation), Bt(s.centre)), s.friction, s.trigger);
        if (s.trigger) _trigger = &object;
    }
    _bodies.reserve(plan.bodies.size() + 8);
    // A cube within one unit of the launch line is the waiting one; the pile starts at z = 14.
    // _shot can be kept across later additions because the rigid body sits behind a unique_ptr and
    // stays put when the vector moves its elements.
    for (const BodyPlan& b : plan.bodies) {
        Body& body = AddBody(b);
        body.pile = std::fabs(b.position.z - kLaunchZ) >= 1.0f;
        if (!body.pile) _shot = body.rigid.get();
    }
    // The first planned body is the template for later twins, next cubes and merged cubes, which
    // change only its position and, for a merge, its frozen rotation.
    if (!plan.bodies.empty()) _cube = plan.bodies.front();
}

RawPlozarWorld::~RawPlozarWorld() {
    for (Body& b : _bodies)
        _bullet.RemoveBody(*b.rigid);
}

// The returned reference lasts only until _bodies next grows or shrinks; callers that keep
// something keep the btRigidBody pointer. The new body has pile false, so the next cycle's sweep
// can clear it.
RawPlozarWorld::Body& RawPlozarWorld::AddBody(const BodyPlan& plan) {
    Body body;
    body.shape = std::make_unique<btBoxShape>(Bt(plan.half));
    bench_support::RawBody raw;
    raw.mass = plan.mass;
    raw.friction = plan.friction;
    // The plan's drag is per second, so it is converted to Bullet's damping for this step length.
    raw.linearDamping = bench_support::BulletDamping(plan.drag, kStep);
    raw.angularDamping = bench_support::BulletDamping(plan.angularDrag, kStep);
    raw.freezeRotation = plan.freezeRotation;
    body.rigid = _bullet.AddBody(*body.shape, raw,
                                 btTransform(Bt(plan.rotation), Bt(plan.position)), _sleeping);
    body.children = plan.children;
    _bodies.push_back(std::move(body));
    return _bodies.back();
}

// Null and unknown pointers are ignored. The body leaves the world first, because erasing the
// entry frees both body and shape.
void RawPlozarWorld::RemoveBody(btRigidBody* rigid) {
    if (!rigid) return;
    auto it = std::find_if(_bodies.begin(), _bodies.end(),
                           [&](const Body& b) { return b.rigid.get() == rigid; });
    if (it == _bodies.end()) return;
    _bullet.RemoveBody(*rigid);
    _bodies.erase(it);
}

void RawPlozarWorld::Step() {
    _bullet.Step();
    FillDrawList();
}

void RawPlozarWorld::FillDrawList() {
    _drawList.clear();
    for (Body& b : _bodies) {
        // A sleeping body keeps its cached poses. The empty test makes sure a body is worked out
        // at least once, even if it is asleep by its first fill.
        if (b.drawn.empty() || b.rigid->getActivationState() != ISLAND_SLEEPING) {
            btScalar m[16];
            b.rigid->getWorldTransform().getOpenGLMatrix(m);
            glm::mat4 world;
            for (int i = 0; i < 16; ++i)
                world[i / 4][i % 4] = m[i];
            // Bullet writes 16 floats column by column, as glm stores them: i = 13 lands in
            // world[3][1], the y translation. Slot 0 holds the cube and child i goes in slot i +
            // 1.
            b.drawn.resize(b.children.size() + 1);
            b.drawn[0] = world;
            for (std::size_t i = 0; i < b.children.size(); ++i)
                b.drawn[i + 1] = world * b.children[i];
        }
        _drawList.insert(_drawList.end(), b.drawn.begin(), b.drawn.end());
    }
}

bool RawPlozarWorld::Touching(const btRigidBody& a, const btRigidBody& b) {
    btCollisionDispatcher& dispatcher = _bullet.dispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const bool pair = (m->getBody0() == &a && m->getBody1() == &b) ||
                          (m->getBody0() == &b && m->getBody1() == &a);
        if (!pair) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            // Bullet keeps contact points for bodies that are near but still apart, with a
            // positive distance, so a manifold alone is not a touch.
            if (m->getContactPoint(k).getDistance() <= 0.0f) return true;
        }
    }
    return false;
}

void RawPlozarWorld::StepWithShots(int cyclePeriod) {
    const int phase = _bullet.steps() % cyclePeriod;
    if (phase == 0) {
        // What the benchmark clears on our side: everything but the pile and the waiting cube.
        for (std::size_t i = _bodies.size(); i-- > 0;) {
            // The loop runs backwards because RemoveBody erases the entry, which shifts only the
            // ones after it, already visited.
            btRigidBody* rigid = _bodies[i].rigid.get();
            if (!_bodies[i].pile && rigid != _shot) RemoveBody(rigid);
        }
        // Both may point at bodies the sweep has just freed, so they are cleared before the new
        // twin is made.
        _twin = nullptr;
        _flying = nullptr;
        BodyPlan twin = _cube;
        twin.position = glm::vec3(0.0f, _cube.half.y, kTwinZ);
        _twin = AddBody(twin).rigid.get();
    }
    if (phase == kShotStep && _shot) {
        // applyForce takes an offset from the centre of mass: with the cube at (0, 1.25, 0) it is
        // (0, -1.25, -0.5), so the push acts at floor height.
        const btVector3 at = btVector3(0, 0, -0.5f) - _shot->getCenterOfMassPosition();
        _shot->applyForce(btVector3(0, 0, kShotForce), at);
        // A force does not wake a sleeping body in Bullet, so the shot is woken explicitly.
        _shot->activate(true);
        _flying = _shot;
        // With _shot empty, the launched cube is no longer spared by the sweep and the place is
        // free for the next one.
        _shot = nullptr;
    }
    if (phase == kNextCubeStep) {
        BodyPlan next = _cube;
        next.position = glm::vec3(0.0f, _cube.half.y, kLaunchZ);
        _shot = AddBody(next).rigid.get();
    }
    Step();
    if (_flying && _twin && Touching(*_flying, *_twin)) {
        // The game's merge: both go, one cube in their middle, kicked up and on.
        const btVector3 mid =
            (_flying->getWorldTransform().getOrigin() + _twin->getWorldTransform().getOrigin()) *
            0.5f;
        // The midpoint is taken before this, as removal frees both bodies.
        RemoveBody(_flying);
        RemoveBody(_twin);
        _flying = nullptr;
        _twin = nullptr;
        BodyPlan merged = _cube;
        merged.position = glm::vec3(mid.x(), mid.y(), mid.z());
        merged.freezeRotation = false;
        btRigidBody& kicked = *AddBody(merged).rigid;
        // The lift grows with the distance past the end line: a midpoint at z = 8 gives (8 - 5) *
        // 120 = 360, and the cap of 1000 holds from about z = 13.3. The force acts in the next
        // step, since this one is done.
        kicked.applyCentralForce(
            btVector3(0.0f, std::min(1000.0f, (mid.z() - kEndLineZ) * 120.0f), 200.0f));
        ++_merges;
    }
}

// Only ISLAND_SLEEPING counts as asleep; a body that is merely ready to sleep still counts as
// awake.
int RawPlozarWorld::awakeCount() const {
    int n = 0;
    for (const Body& b : _bodies)
        n += b.rigid->getActivationState() != ISLAND_SLEEPING;
    return n;
}

int RawPlozarWorld::touchingPairs() {
    return _bullet.TouchingPairs(_trigger);
}

bool RawPlozarWorld::AllInside(float halfWidth, float nearZ, float farZ) const {
    for (const Body& b : _bodies) {
        const btVector3& p = b.rigid->getWorldTransform().getOrigin();
        if (std::fabs(p.x()) > halfWidth || p.y() < 0.0f || p.z() < nearZ || p.z() > farZ)
            return false;
    }
    return true;
}

}  // namespace plozar_bench
