/*
 * Answers closest-point queries in 3D and circle-against-outline queries in 2D. The 2D tests share
 * one pattern: the sign of Cross2 tells whether the centre lies inside, and if it doesn't, the
 * distance to the nearest edge is compared with the radius. Touching exactly at the radius counts
 * as a hit.
 */
#include "engine/physics/detail/ShapeGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine::physics_detail {

namespace {
// Twice the signed area of o, a, b: positive when b lies left of the line from o to a. With o
// (0,0), a (1,0), b (0,1) it is 1.
float Cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the point between the ends; a segment of no length yields `a` instead of
    // dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// By the regions of the triangle's Voronoi diagram: a corner, an edge or the face.
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 and -d3 measure how far p lies along ab from each end. For a (0,0,0), b (4,0,0), c
    // (0,4,0), p (1,-1,0): d1 = 4, d3 = -12, so the fraction is 4/16 and the result (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    if (sum == 0.0f) return ClosestPointOnSegment(p, a, b);  // degenerate: no face to speak of
    return a + ab * (vb / sum) + ac * (vc / sum);
}

float DistanceToSegment2D(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

bool CircleTouchesHull2D(std::vector<glm::vec2>& pts, const glm::vec2& centre, float radius) {
    if (pts.empty()) return false;
    // The chains below need the points ordered by x, then y.
    std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Andrew's monotone chain: the lower chain, then the upper one.
    std::vector<glm::vec2> hull(pts.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Drops right turns, straight runs and duplicates, leaving a counter-clockwise outline.
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    // `lower` stops the upper chain from removing points of the finished lower one.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    const std::size_t n = k > 1 ? k - 1 : k;  // the last point repeats the first
    if (n >= 3) {
        bool inside = true;
        for (std::size_t i = 0; i < n && inside; ++i)
            inside = Cross2(hull[i], hull[(i + 1) % n], centre) >= 0.0f;
        if (inside) return true;
    }
    float best = glm::length(centre - hull[0]);
    // Running to k rather than n includes the closing edge; a single point is covered by the
    // distance above.
    for (std::size_t i = 0; i + 1 < k; ++i)
        best = std::min(best, DistanceToSegment2D(centre, hull[i], hull[i + 1]));
    return best <= radius;
}

bool CircleTouchesTriangle2D(const glm::vec2& centre, float radius, const glm::vec2& a,
                             const glm::vec2& b, const glm::vec2& c) {
    const float s1 = Cross2(a, b, centre), s2 = Cross2(b, c, centre), s3 = Cross2(c, a, centre);
    const bool hasNeg = s1 < 0.0f || s2 < 0.0f || s3 < 0.0f;
    const bool hasPos = s1 > 0.0f || s2 > 0.0f || s3 > 0.0f;
    // The area check is needed because a centre on the line of three collinear corners gives zeros
    // throughout, however far away it is.
    if (!(hasNeg && hasPos) && Cross2(a, b, c) != 0.0f) return true;
    const float best =
        std::min({DistanceToSegment2D(centre, a, b), DistanceToSegment2D(centre, b, c),
                  DistanceToSegment2D(centre, c, a)});
    return best <= radius;
}

}  // namespace engine::physics_detail
