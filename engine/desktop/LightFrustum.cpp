#include "engine/desktop/LightFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::desktop {

void Bounds::Add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

namespace {

// The side rounded up to a sixteenth of the power of two above it: at most about 6 % wasted,
// and a changing scene crosses a step only now and then.
float RoundUpSide(float side) {
    const float power = std::exp2(std::ceil(std::log2(std::max(side, 1e-3f))));
    const float step = power / 16.0f;
    return std::ceil(side / step) * step;
}

}  // namespace

LightFrustum FitLightFrustum(const Bounds& scene, const glm::vec3& towardLight, int mapSize) {
    LightFrustum f;
    if (scene.empty() || mapSize <= 0 || glm::length(towardLight) < 1e-6f) return f;
    const glm::vec3 forward = -glm::normalize(towardLight);
    // Up is world z (along the box) unless the light shines along it.
    const glm::vec3 up = std::abs(forward.z) < 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    f.view = glm::lookAt(glm::vec3(0.0f), forward, up);

    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? scene.max.x : scene.min.x,
                               (i & 2) ? scene.max.y : scene.min.y,
                               (i & 4) ? scene.max.z : scene.min.z);
        const glm::vec3 p = glm::vec3(f.view * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // Two texels of room, so that snapping the corner never cuts the scene's edge off.
    f.side = RoundUpSide(extent * (1.0f + 4.0f / static_cast<float>(mapSize)) + 1e-3f);
    f.texel = f.side / static_cast<float>(mapSize);
    const float centreX = 0.5f * (lo.x + hi.x), centreY = 0.5f * (lo.y + hi.y);
    const float left = std::floor((centreX - 0.5f * f.side) / f.texel) * f.texel;
    const float bottom = std::floor((centreY - 0.5f * f.side) / f.texel) * f.texel;
    // Depth: the view looks down -z; a margin keeps casters on the bounds' faces inside.
    const float margin = 1.0f + 0.01f * (hi.z - lo.z);
    f.projection =
        glm::ortho(left, left + f.side, bottom, bottom + f.side, -hi.z - margin, -lo.z + margin);
    f.viewProjection = f.projection * f.view;
    f.valid = true;
    return f;
}

glm::mat4 ShadowMapMatrix(const LightFrustum& frustum) {
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * frustum.viewProjection;
}

}  // namespace engine::desktop
