#pragma once
// Angle conventions of the game's content: x right, y up, z forward (away from the viewer), angles
// in degrees, Euler angles applied z first, then x, then y. Kept in one place so that the tweens,
// the saved game and the renderer agree.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
// Each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
// Wraps an angle in degrees to (-180, 180].
float WrapAngle180(float degrees);
glm::quat QuatIdentity();

}  // namespace engine
