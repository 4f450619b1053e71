#pragma once
// The Bullet shape behind a collider, as the physics module sees it. A collider hands its shape
// out under this name, so the collider headers name no Bullet type; each shape class derives from
// its Bullet shape and from this.
class btCollisionShape;

namespace engine::physics_detail {

class ColliderShape {
public:
    virtual btCollisionShape& bt() = 0;

protected:
    ~ColliderShape() = default;
};

}  // namespace engine::physics_detail
