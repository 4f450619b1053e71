#include "engine/physics/detail/CapsuleShape.h"

#include <algorithm>

namespace engine::physics_detail {

void CapsuleShape::SetDimensions(int axis, btScalar radius, btScalar halfHeight) {
    radius = std::max(radius, btScalar(1e-3f));
    halfHeight = std::max(halfHeight, btScalar(0.0f));
    m_upAxis = std::clamp(axis, 0, 2);
    btVector3 dims(radius, radius, radius);
    dims[m_upAxis] = halfHeight;
    // The whole radius is the capsule's margin: Bullet keeps the segment as its core.
    m_collisionMargin = radius;
    m_implicitShapeDimensions = dims;
}

}  // namespace engine::physics_detail
