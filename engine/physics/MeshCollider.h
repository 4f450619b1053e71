#pragma once
// MeshCollider: the shape of a mesh, read when the mesh is given (a mesh edited later needs to be
// given again). Only its triangle submeshes count. Not convex: the triangles themselves, for
// scenery; a query touches it where it meets a triangle (a closed mesh has no inside). Convex: the
// convex hull of the vertices the triangles use, solid inside; the one to put on a moving body.
// The object's world scale stretches it on each axis.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;
namespace physics_detail {
class MeshShape;
}

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return _convex; }
    void SetConvex(bool convex);

    // The collider's triangles in world space, three corners each (the hull's when convex).
    void WorldTriangles(std::vector<glm::vec3>& out) const;

    bool OverlapsSphere(const glm::vec3& centre, float radius) const override;
    bool OverlapsCircleXY(const glm::vec2& centre, float radius) const override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    physics_detail::ColliderShape& Shape() override;
    void FitShape(const glm::vec3& absScale) override;
    void Rebuild();

    std::shared_ptr<Mesh> _mesh;
    bool _convex = false;
    // What the shape was built from, in the mesh's own frame: its triangles, or its hull's.
    std::vector<glm::vec3> _points;
    std::vector<int> _triangles;
    std::unique_ptr<physics_detail::MeshShape> _shape;
};

}  // namespace engine
