#pragma once
// The cube game's bodies straight on Bullet, for the frame benchmark's other side: the scene's
// static boxes and end line (Bullet's own kind of trigger, a static object without contact
// response), the cubes with their masses, materials, drag, frozen rotation and sleep thresholds,
// and what a renderer reads each frame: the world pose of every cube and of its drawn children
// (worked out again for the cubes that moved, kept for the ones asleep). The
// shot cycle plays what the game does with bodies: a twin put in the line of fire, the waiting cube
// launched with the shot's force, the two replaced by one kicked cube at their first contact, the
// next waiting cube half a second after the shot.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "PlozarWorldPlan.h"
#include "bench/support/RawBulletWorld.h"

namespace plozar_bench {

class RawPlozarWorld {
public:
    RawPlozarWorld(const WorldPlan& plan, bool sleeping);
    ~RawPlozarWorld();
    RawPlozarWorld(const RawPlozarWorld&) = delete;
    RawPlozarWorld& operator=(const RawPlozarWorld&) = delete;

    void Step();
    // Steps with the shot cycle running: its phase is the step count modulo cyclePeriod.
    void StepWithShots(int cyclePeriod);

    int merges() const { return _merges; }
    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    int awakeCount() const;
    int touchingPairs();  // manifolds with a point, triggers left out
    bool AllInside(float halfWidth, float nearZ, float farZ) const;

private:
    struct Body {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> rigid;
        std::vector<glm::mat4> children;
        std::vector<glm::mat4> drawn;  // the cube's world pose, then its children's
        bool pile = false;             // one of the cubes the benchmark laid out
    };

    Body& AddBody(const BodyPlan& plan);
    void RemoveBody(btRigidBody* rigid);
    void FillDrawList();
    bool Touching(const btRigidBody& a, const btRigidBody& b);

    bench_support::RawBulletWorld _bullet;  // before the bodies, which go first
    bool _sleeping;
    const btCollisionObject* _trigger = nullptr;
    std::vector<Body> _bodies;
    std::vector<glm::mat4> _drawList;  // filled every step, kept in capacity
    BodyPlan _cube;                    // the waiting cube as the scene makes it
    btRigidBody* _shot = nullptr;      // the waiting cube
    btRigidBody* _flying = nullptr;    // the shot on its way
    btRigidBody* _twin = nullptr;
    int _merges = 0;
};

}  // namespace plozar_bench
