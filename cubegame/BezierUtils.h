#pragma once
// The curve of a merged cube's flight onto its twin: a quadratic Bézier through a start and an end
// point with one control point.
#include <vector>

#include <glm/vec3.hpp>

namespace cubegame {

class BezierUtils {
public:
    // (1 - t)² p0 + 2 (1 - t) t p1 + t² p2. Named "cubic" though the curve is quadratic: the name
    // is kept as the game's interface spells it.
    static glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                               const glm::vec3& p2);
    // segmentNum points at t = i / segmentNum for i = 1..segmentNum: the start is left out and the
    // last point is the end. None for segmentNum <= 0. The name is kept as the game's interface
    // spells it.
    static std::vector<glm::vec3> GetBeizerList(const glm::vec3& startPoint,
                                                const glm::vec3& controlPoint,
                                                const glm::vec3& endPoint, int segmentNum);
};

}  // namespace cubegame
