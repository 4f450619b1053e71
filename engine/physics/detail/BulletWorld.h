#pragma once
// The Bullet objects of one physics world, held by value behind Physics (one allocation, made
// when the world is), so that Physics's header names no Bullet type.
#include "engine/physics/detail/BulletMath.h"

namespace engine::physics_detail {

struct BulletWorld {
    BT_DECLARE_ALIGNED_ALLOCATOR();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace engine::physics_detail
