#pragma once
// Transform: the pose of a scene object relative to its parent, and the parent-child tree. World
// values are derived on demand from the chain of parents. A version number counts every change
// along the chain so that systems mirroring poses (physics) can tell code moves from their own;
// the world matrix is kept with the version it was made for, so the renderer reading a still
// object, or the faces of one cube after another, does not rebuild the chain each time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *_owner; }

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose is.
    // Refuses (returns false) a parent that is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children[index]; }
    const std::vector<Transform*>& children() const { return _children; }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    std::size_t GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetSiblingIndex(std::size_t index);

    // Newest change stamp along the chain to the root: grows whenever this pose, any ancestor's
    // pose or the chain itself changes.
    std::uint64_t worldVersion() const;
    std::uint64_t localVersion() const { return _version; }

private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::uint64_t _version = 0;
    mutable glm::mat4 _world{1.0f};
    mutable std::uint64_t _worldMadeAt = ~std::uint64_t{0};  // the worldVersion _world is for
};

}  // namespace engine
