#pragma once
// TrailRenderer: a ribbon that fades behind a moving object. The path is sampled once a frame (in
// the Draw phase, after everything has moved) into a fixed ring of points, so a trail never
// allocates after it is made; a point older than `time` seconds is gone. The ribbon is `width`
// wide at the object and narrows and fades to nothing at its oldest point.
#include <array>
#include <cstddef>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

struct TrailPoint {
    glm::vec3 position{0.0f};
    double time = 0.0;  // game time it was laid down
};

class TrailRenderer : public RenderComponent {
public:
    static constexpr std::size_t kMaxPoints = 64;

    float time = 0.5f;   // seconds a point lives
    float width = 0.2f;  // world units, at the object
    glm::vec4 color{1.0f};
    bool emitting = true;  // false: lays no new points; the old ones still fade
    float minVertexDistance = 0.05f;

    // Forgets the whole path (a pooled object that jumps must not draw a streak).
    void Clear();

    // Oldest first; the last is the newest laid point, not necessarily the object's position now.
    std::size_t pointCount() const { return _count; }
    const TrailPoint& point(std::size_t i) const { return _points[(_first + i) % kMaxPoints]; }
    // How far through its life a point is: 0 new, 1 gone.
    float Age(const TrailPoint& p) const;
    double now() const { return _now; }

    // Lays a point where the object is now and drops the expired ones (the Draw phase calls this).
    void Sample(double now);

    void OnEnable() override;
    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;

private:
    void Push(const glm::vec3& p, double now);

    std::array<TrailPoint, kMaxPoints> _points{};
    std::size_t _first = 0;
    std::size_t _count = 0;
    double _now = 0.0;
};

}  // namespace engine
