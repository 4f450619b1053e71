#pragma once
// BoxCollider: an oriented box, size and centre in the object's local frame; the object's world
// scale stretches it (a cube of scale 2.5 with size 1 is 2.5 wide).
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class BoxShape;

class BoxCollider : public Collider {
public:
    BoxCollider();
    ~BoxCollider() override;

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);
    // Half extents in world units for the current world scale.
    glm::vec3 WorldHalfExtents() const;

    bool OverlapsSphere(const glm::vec3& centre, float radius) const override;
    bool OverlapsCircleXY(const glm::vec2& centre, float radius) const override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    physics_detail::ColliderShape& Shape() override;
    void FitShape(const glm::vec3& absScale) override;

    glm::vec3 _size{1.0f};
    std::unique_ptr<BoxShape> _shape;
};

}  // namespace engine
