/*
 * Stores local poses and derives world ones by walking up the parent pointers. Each local setter
 * takes a fresh stamp, and localToWorldMatrix() rebuilds its cached matrix only when the newest
 * stamp on the chain differs from the one it was made at. World setters convert into the parent's
 * space and end in the local setters, so they stamp as well. The counter and the cache have no
 * lock, and even const reads may write the cache.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Stamps from one counter: the newest stamp along a chain then tells whether anything in it
// changed, whatever was re-parented.
std::uint64_t g_lastStamp = 0;
// The first stamp handed out is 1, which leaves 0 for a transform never changed.
std::uint64_t NextStamp() {
    return ++g_lastStamp;
}
}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    _version = NextStamp();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = q;
    _version = NextStamp();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    _version = NextStamp();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Every change along the chain takes a new stamp, so an unchanged newest stamp means an
    // unchanged matrix.
    const std::uint64_t version = worldVersion();
    // _worldMadeAt starts at the largest 64-bit value, so the first call builds the matrix even at
    // version 0.
    if (version != _worldMadeAt) {
        // A point is scaled, then rotated, then moved: with scale 2, no rotation and position
        // (1,0,0), the point (1,0,0) lands at (3,0,0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) *
                                glm::scale(glm::mat4(1.0f), _localScale);
        // The parent refreshes its own cache on the way up, so siblings asked next reuse it.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldMadeAt = version;
    }
    return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    // The parent's matrix, not this one's: _localPosition is already in the parent's space, and
    // own rotation and scale do not move the origin.
    return glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

glm::quat Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

// Multiplies per axis and ignores rotation between levels, so under a rotated parent of uneven
// scale it only approximates the matrix.
glm::vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!_parent) {
        SetLocalPosition(p);
        return;
    }
    // Needs a parent matrix that can be inverted, so no scale of zero on the chain above.
    SetLocalPosition(glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)));
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so local is inverse(parent) * world; the order of the
    // factors matters.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

// A transform counts as a child of itself, which is how SetParent() also refuses itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

// Leaves the local pose alone, so the object jumps in the world unless the caller restores the
// pose as SetParent() does.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    _version = NextStamp();  // the chain changed: world values made under the parent are stale
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    // A loop in the tree would keep every walk up the parents from ending.
    if (parent && parent->IsChildOf(*this)) return false;
    // Read before the detach, while the old chain still gives the old world pose.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent's
        // scale is 0 keeps the world value instead of dividing.
        const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        glm::vec3 s = worldScale;
        for (int i = 0; i < 3; ++i)
            s[i] = parentScale[i] != 0.0f ? s[i] / parentScale[i] : s[i];
        SetLocalScale(s);
    }
    // A former root attached with its local pose kept has taken no stamp until here.
    _version = NextStamp();
    // Under an inactive parent the object goes inactive in the hierarchy, and back.
    _owner->RefreshActiveInHierarchy();
    return true;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->_children.size() - 1);
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. No stamp
    // is taken, as order does not affect the pose.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// A parent stamped 7 over a child stamped 5 gives 7; the child's next change takes at least 8 and
// becomes the newest.
std::uint64_t Transform::worldVersion() const {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        newest = std::max(newest, t->_version);
    return newest;
}

}  // namespace engine
