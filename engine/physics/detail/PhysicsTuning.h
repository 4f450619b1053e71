#pragma once
// Broadphase groups, sleep thresholds and small helpers shared by the physics sources.
#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine::physics_detail {

// Broadphase groups. Static and kinematic never meet each other. Triggers make no Bullet pairs at
// all: the step tests them itself on the poses it has just made (queries still find them).
inline constexpr int kDynamicGroup = 1;
inline constexpr int kStaticGroup = 2;
inline constexpr int kKinematicGroup = 4;
inline constexpr int kTriggerGroup = 8;
inline constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup;
inline constexpr int kKinematicMask = kDynamicGroup;
inline constexpr int kStaticMask = kDynamicGroup;
inline constexpr int kTriggerMask = 0;

// Bullet's defaults (0.8 m/s) would stop a slowly sliding cube in mid-move.
inline constexpr float kSleepLinear = 0.2f;
inline constexpr float kSleepAngular = 0.2f;

inline glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

}  // namespace engine::physics_detail
