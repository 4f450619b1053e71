/*
 * Turns a mesh into one of three Bullet shapes and keeps `current` pointing at the one in use.
 * Build drops the old shapes, copies the input into Parts and picks the hull, the scaled tree or
 * the empty shape; SetScale and bt() then work through `current` alone. Because Build destroys the
 * shape it replaces, a reference taken from bt() earlier must be fetched again afterwards.
 */
#include "engine/physics/detail/MeshShape.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

namespace engine::physics_detail {

// Members are destroyed in reverse order, which matters here: the wrapper goes before the tree it
// points to, the tree before its index array, and that before the buffers.
struct MeshShape::Parts {
    btEmptyShape empty;
    std::vector<btScalar> positions;  // x, y, z per vertex; the index array points into it
    std::vector<int> indices;
    std::unique_ptr<btConvexHullShape> hull;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaledTree;
    btCollisionShape* current = &empty;
};

MeshShape::MeshShape() : _parts(std::make_unique<Parts>()) {}
MeshShape::~MeshShape() = default;

void MeshShape::Build(const std::vector<glm::vec3>& positions, const std::vector<int>& triangles,
                      bool convex) {
    Parts& p = *_parts;
    p.current = &p.empty;
    // Users go before what they use, and all of them before the buffers change, since Bullet holds
    // raw pointers.
    p.scaledTree.reset();
    p.tree.reset();
    p.triangles.reset();
    p.hull.reset();
    p.positions.clear();
    p.indices = triangles;
    for (const glm::vec3& v : positions)
        p.positions.insert(p.positions.end(), {v.x, v.y, v.z});
    if (triangles.size() < 3) return;
    if (convex) {
        p.hull = std::make_unique<btConvexHullShape>();
        // Only vertices named by a triangle shape the hull. Indices aren't checked, so each must
        // lie within `positions`. Passing false puts off the bounding box until the single
        // recalculation below.
        for (int i : triangles)
            p.hull->addPoint(ToBt(positions[static_cast<std::size_t>(i)]), false);
        p.hull->recalcLocalAabb();
        p.hull->setMargin(0.01f);
        p.current = p.hull.get();
        return;
    }
    btIndexedMesh mesh;
    // Whole triangles only: 7 indices give 2, and the last index is ignored.
    mesh.m_numTriangles = static_cast<int>(p.indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(p.indices.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    mesh.m_numVertices = static_cast<int>(positions.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(p.positions.data());
    mesh.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    p.triangles = std::make_unique<btTriangleIndexVertexArray>();
    p.triangles->addIndexedMesh(mesh, PHY_INTEGER);
    p.tree = std::make_unique<btBvhTriangleMeshShape>(p.triangles.get(), true);
    // A rebuilt shape starts at scale 1, so SetScale has to follow Build, not precede it.
    p.scaledTree = std::make_unique<btScaledBvhTriangleMeshShape>(p.tree.get(), btVector3(1, 1, 1));
    p.current = p.scaledTree.get();
}

void MeshShape::SetScale(const glm::vec3& absScale) {
    if (_parts->current != &_parts->empty) _parts->current->setLocalScaling(ToBt(absScale));
}

btCollisionShape& MeshShape::bt() {
    return *_parts->current;
}

}  // namespace engine::physics_detail
