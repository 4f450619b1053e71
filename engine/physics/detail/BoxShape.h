#pragma once
// A Bullet box whose half extents can be refitted in place (a scale tween must not allocate a new
// shape every frame). The margin shrinks with very small boxes so their core stays positive.
// Bullet's inline box code trips g++'s -Wmaybe-uninitialized at -O2 (btBoxShape::getPlane);
// clang has no such warning and would warn about the unknown option instead.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletCollisionCommon.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/physics/detail/ColliderShape.h"

namespace engine {

class BoxShape final : public btBoxShape, public physics_detail::ColliderShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    BoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    void SetHalfExtents(const btVector3& halfExtents);
    btCollisionShape& bt() override { return *this; }
};

}  // namespace engine
