/*
 * Samples a quadratic curve into a list of points for a path. The weights of the three points sum
 * to 1 for every t, so t = 0 gives p0 and t = 1 gives p2.
 */
#include "cubegame/BezierUtils.h"

namespace cubegame {

glm::vec3 BezierUtils::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                 const glm::vec3& p2) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

std::vector<glm::vec3> BezierUtils::GetBeizerList(const glm::vec3& startPoint,
                                                  const glm::vec3& controlPoint,
                                                  const glm::vec3& endPoint, int segmentNum) {
    std::vector<glm::vec3> points;
    if (segmentNum <= 0) return points;
    points.reserve(static_cast<std::size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        // Both casts matter, as integer division would give 0 until the last point; four segments
        // give 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

}  // namespace cubegame
