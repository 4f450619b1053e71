/*
 * Records an object's path as timed points in a ring buffer, where _first marks the oldest and
 * _count the length. Sample drops expired points from the old end, then may Push one at the new
 * end.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

float TrailRenderer::Age(const TrailPoint& p) const {
    // Avoids dividing by zero: without a lifetime, a point counts as gone.
    if (time <= 0.0f) return 1.0f;
    const float age = static_cast<float>((_now - p.time) / time);
    return age < 0.0f ? 0.0f : (age > 1.0f ? 1.0f : age);
}

void TrailRenderer::Push(const glm::vec3& p, double now) {
    if (_count == kMaxPoints) {
        // Full: the oldest point makes room, the ribbon just gets shorter.
        _first = (_first + 1) % kMaxPoints;
        --_count;
    }
    // The index wraps: with _first 60 and _count 10, the point lands in slot 70 % 64 = 6.
    _points[(_first + _count) % kMaxPoints] = {p, now};
    ++_count;
}

void TrailRenderer::Sample(double now) {
    _now = now;
    // Points lie in time order, so the first one still alive ends the search.
    while (_count > 0 && now - point(0).time >= time) {
        _first = (_first + 1) % kMaxPoints;
        --_count;
    }
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    if (_count == 0 || glm::distance(point(_count - 1).position, here) >= minVertexDistance)
        Push(here, now);
}

void TrailRenderer::OnEnable() {
    RenderComponent::OnEnable();
    // Re-enabled (often after a jump to a new place): start afresh.
    Clear();
}

void TrailRenderer::Describe(nlohmann::ordered_json& state) const {
    state["emitting"] = emitting;
    state["points"] = _count;
}

void TrailRenderer::RegisterWith(RenderScene& scene) {
    scene.Add(*this);
}

}  // namespace engine
