#pragma once
// Conversions between the engine's glm values and Bullet's. Bullet stays inside engine/physics:
// only sources and internal headers of this module include this file.
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

}  // namespace engine::physics_detail
