#pragma once
// A Bullet capsule along any of the three axes, refitted in place: its radius, the half length of
// its straight part and its axis can all change without a new shape.
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine::physics_detail {

class CapsuleShape final : public btCapsuleShape, public ColliderShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    CapsuleShape() : btCapsuleShape(0.5f, 1.0f) {}
    // axis 0, 1 or 2 (x, y, z); halfHeight is the straight part's half length.
    void SetDimensions(int axis, btScalar radius, btScalar halfHeight);
    btCollisionShape& bt() override { return *this; }
};

}  // namespace engine::physics_detail
