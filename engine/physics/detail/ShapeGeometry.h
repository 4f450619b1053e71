#pragma once
// Closest points and outline tests that the colliders' exact overlap queries share. Plain glm: no
// Bullet here, so the tests read the same whatever the simulation does with its margins.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c);
float DistanceToSegment2D(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b);
// Whether a circle touches the convex hull of the points (a shape's outline seen along z).
// Sorts the points in place.
bool CircleTouchesHull2D(std::vector<glm::vec2>& points, const glm::vec2& centre, float radius);
// Whether a circle touches a triangle (either winding; a degenerate one acts as its edges).
bool CircleTouchesTriangle2D(const glm::vec2& centre, float radius, const glm::vec2& a,
                             const glm::vec2& b, const glm::vec2& c);

}  // namespace engine::physics_detail
