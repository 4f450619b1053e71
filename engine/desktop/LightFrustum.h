#pragma once
// LightFrustum: the orthographic view a directional light's shadow map is drawn with, fitted to
// what casts and receives shadows. For shadows that hold still while things move, the light's
// view is fixed by its direction alone (no translation), the square's side is rounded up to coarse
// steps, so it rarely changes, and its corner snaps to whole texels: a still object covers the
// same texels frame after frame, whatever moves around it or where the camera goes.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::desktop {

struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};
    bool empty() const { return min.x > max.x; }
    void Add(const glm::vec3& p);
};

struct LightFrustum {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    float side = 0.0f;   // world units the square map covers
    float texel = 0.0f;  // world units of one texel
    bool valid = false;
};

// towardLight: unit vector from the scene to the light. mapSize: texels along a side.
LightFrustum FitLightFrustum(const Bounds& scene, const glm::vec3& towardLight, int mapSize);

// Clip space of a light frustum to shadow-map coordinates (0 to 1 on every axis).
glm::mat4 ShadowMapMatrix(const LightFrustum& frustum);

}  // namespace engine::desktop
