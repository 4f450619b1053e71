#pragma once
// The Bullet shape of a mesh collider, built from a copy of the mesh's positions and triangles:
// the convex hull of the points, or the triangles themselves (a bounding volume tree, for scenery)
// scaled by a wrapper so that a new scale never rebuilds the tree. With no triangles it is an empty
// shape that touches nothing.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine::physics_detail {

class MeshShape final : public ColliderShape {
public:
    MeshShape();
    ~MeshShape();
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;

    void Build(const std::vector<glm::vec3>& positions, const std::vector<int>& triangles,
               bool convex);
    void SetScale(const glm::vec3& absScale);
    btCollisionShape& bt() override;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace engine::physics_detail
