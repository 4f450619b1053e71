#pragma once
// A Bullet sphere whose radius is refitted in place (a scale tween must not allocate a shape).
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine::physics_detail {

class SphereShape final : public btSphereShape, public ColliderShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    SphereShape() : btSphereShape(0.5f) {}
    void SetRadius(btScalar radius) { setUnscaledRadius(radius > 1e-3f ? radius : 1e-3f); }
    btCollisionShape& bt() override { return *this; }
};

}  // namespace engine::physics_detail
