#pragma once
// Whether two oriented boxes overlap (touching counts), by the separating axis test: the 3 + 3 face
// normals and the 9 edge-pair directions. Far cheaper than Bullet's general penetration solver,
// which the trigger pass would otherwise run for every box inside a trigger, every step.
#include "engine/physics/detail/BulletMath.h"

namespace engine::physics_detail {

bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB);

}  // namespace engine::physics_detail
