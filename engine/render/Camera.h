#pragma once
// Camera: where the scene is seen from. The world is x right, y up, z forward (away from the
// viewer), a left-handed layout; the camera looks along its own forward axis. Its matrices map
// that layout to the usual clip space (right-handed, looking down -z) by mirroring z, so +x stays
// on the right of the screen.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public RenderComponent {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // 0: a flat background. Above 0 the background colour holds at the top and shades lighter
    // towards the bottom edge, by that much (1: about a third of the way to white).
    float backgroundGradient = 0.0f;
    int depth = 0;  // the lowest enabled one draws the frame

    // Width over height of the view: the one set, else the screen's (the world's Input), else 1.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() { _aspect = 0.0f; }

    // World to camera space (x right, y up, looking down -z).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

    // Pixels with the origin at the bottom-left; z is the distance along the camera's forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    // A screen point (pixels, bottom-left origin) at distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;

    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;

private:
    float _aspect = 0.0f;  // 0: follow the screen
};

}  // namespace engine
