/*
 * Turns world points into screen pixels and back through a view and a projection matrix. Both are
 * rebuilt from the transform and the public fields at each call, so no cached matrix can go stale.
 * ScreenToWorldPoint builds on ScreenPointToRay, which inverts the same product that
 * WorldToScreenPoint applies.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {
float Aspect(glm::vec2 size) {
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}
}  // namespace

float Camera::aspect() const {
    if (_aspect > 0.0f) return _aspect;
    if (const Input* input = world().FindService<Input>()) return input->screenAspect();
    return 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The camera's pose without scale: a scaled parent must not stretch the view.
    glm::mat4 pose = glm::mat4_cast(t.rotation());
    pose[3] = glm::vec4(t.position(), 1.0f);
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The mirror comes after the inverse, in camera space: a point 5 ahead of an unrotated camera
    // at the origin goes from z 5 to -5.
    return mirrorZ * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(Aspect(screenSize)) * view;
    // In perspective w is the distance ahead, so a point level with the camera has w 0 and is
    // divided by 1 instead.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen), screenSize);
    const glm::vec3 forward = transform().forward();
    const float along = glm::dot(ray.direction, forward);
    // The ray starts on the near plane; z counts from the camera itself.
    const float start = glm::dot(ray.origin - transform().position(), forward);
    // With the near plane at 0.3 and z 10, the centre ray advances 9.7. Towards the edges `along`
    // drops below 1, which lengthens the step so that the depth stays 10.
    return ray.origin + ray.direction * (along != 0.0f ? (screen.z - start) / along : 0.0f);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    // Pixel 600 of 800 gives 0.5; a screen without size gives the centre.
    const glm::vec2 ndc = {screenSize.x > 0.0f ? screen.x / screenSize.x * 2.0f - 1.0f : 0.0f,
                           screenSize.y > 0.0f ? screen.y / screenSize.y * 2.0f - 1.0f : 0.0f};
    const glm::mat4 inverse = glm::inverse(ViewProjection(Aspect(screenSize)));
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // Unprojected points are homogeneous, so they need this division before they can be
    // subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

void Camera::Describe(nlohmann::ordered_json& state) const {
    state["orthographic"] = orthographic;
    if (orthographic)
        state["orthographicSize"] = orthographicSize;
    else
        state["fieldOfView"] = fieldOfView;
    state["backgroundColor"] = {backgroundColor.r, backgroundColor.g, backgroundColor.b,
                                backgroundColor.a};
}

void Camera::RegisterWith(RenderScene& scene) {
    scene.Add(*this);
}

}  // namespace engine
