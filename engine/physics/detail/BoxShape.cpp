#include "engine/physics/detail/BoxShape.h"

#include <algorithm>

namespace engine {

void BoxShape::SetHalfExtents(const btVector3& halfExtents) {
    // A box scaled to nothing (a pop-in tween starts at zero) still needs a valid core.
    constexpr btScalar kMinHalfExtent = 1e-3f;
    constexpr btScalar kDefaultMargin = 0.04f;
    const btVector3 h(std::max(halfExtents.x(), kMinHalfExtent),
                      std::max(halfExtents.y(), kMinHalfExtent),
                      std::max(halfExtents.z(), kMinHalfExtent));
    const btScalar margin = std::min(kDefaultMargin, 0.2f * std::min({h.x(), h.y(), h.z()}));
    btConvexInternalShape::setMargin(margin);
    setImplicitShapeDimensions(h - btVector3(margin, margin, margin));
}

}  // namespace engine
