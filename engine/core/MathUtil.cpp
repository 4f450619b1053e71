/*
 * Converts between Euler angles in degrees and quaternions, and wraps angles into one turn. Both
 * conversions rest on the same product, y * x * z, so changing the order in one breaks the round
 * trip with the other.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

glm::quat QuatIdentity() {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor turns a vector first, hence z, then x, then y.
    return qy * qx * qz;
}

static float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

float WrapAngle180(float degrees) {
    float d = Wrap360(degrees);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; row/column terms of the rotation matrix give the three angles.
    const glm::quat q = glm::normalize(rotation);
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float m12 = 2.0f * (y * z - w * x);  // -sin(pitch)
    float pitch, yaw, roll;
    const float sinPitch = -m12;
    // Near 90 degrees of pitch (from about 89.74) both atan2 arguments of the other branch
    // approach zero. This branch also keeps asin from seeing a value that rounding pushed past 1.
    if (std::fabs(sinPitch) >= 0.99999f) {
        // Gimbal lock: fold roll into yaw.
        pitch = std::copysign(glm::half_pi<float>(), sinPitch);
        roll = 0.0f;
        const float m20 = 2.0f * (x * z - w * y);
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        yaw = std::atan2(-m20, m00);
    } else {
        pitch = std::asin(sinPitch);
        // m02 and m22 are the sine and cosine of yaw, both scaled by cos(pitch), which cancels in
        // atan2.
        const float m02 = 2.0f * (x * z + w * y);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        yaw = std::atan2(m02, m22);
        const float m10 = 2.0f * (x * y + w * z);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        roll = std::atan2(m10, m11);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

}  // namespace engine
