#pragma once
// Bounds: an axis-aligned box by centre and half size (extents).
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
