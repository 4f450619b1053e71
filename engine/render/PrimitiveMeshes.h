#pragma once
// Ready-made meshes about the origin, with outward normals, one submesh of triangles each: for
// scenes that want a shape other than the renderer's built-in box.
#include <memory>

#include <glm/vec3.hpp>

namespace engine {

class Mesh;

namespace PrimitiveMeshes {

std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
// A ball of rings around the y axis: `segments` around, `rings` from pole to pole.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
// Along y, `height` from end to end, as a CapsuleCollider of the same numbers.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
// A ring in the x-z plane: `radius` to the middle of the tube, `tube` the tube's radius.
std::shared_ptr<Mesh> Torus(float radius = 1.0f, float tube = 0.35f, int segments = 32,
                            int sides = 16);
// A flat rectangle in the x-z plane facing up.
std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);

}  // namespace PrimitiveMeshes
}  // namespace engine
