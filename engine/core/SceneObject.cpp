/*
 * Keeps each object's active-in-hierarchy flag equal to its own flag combined with its parent's,
 * and turns changes into Awake calls and enable or disable notices. SetActive and
 * RefreshActiveInHierarchy work out the new value, and PropagateActive carries it through the
 * components first and then the children. Those steps can toggle, destroy or re-parent objects in
 * the middle of a walk, so the flags are read again after each one.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/StepGuard.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    // Handles share the tokens and may outlive the object, so they must be told before the memory
    // goes.
    _life->alive = false;
    for (auto& c : _components)
        c->_life->alive = false;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, const std::string& typeName,
                                  bool hasUpdate, bool hasFixedUpdate) {
    Component& c = *component;
    c._owner = this;
    // Only the address is kept, so the string must outlive the component.
    c._typeName = &typeName;
    c._hasUpdate = hasUpdate;
    c._hasFixedUpdate = hasFixedUpdate;
    // Stored before Awake runs, so a GetComponent from inside Awake already finds it.
    _components.push_back(std::move(component));
    if (!_activeInHierarchy || _destroyed) return;  // wakes when the object becomes active
    // Set before the call, so that an Awake which switches the object off and on cannot be run a
    // second time.
    c._awoken = true;
    GuardStep(c, "Awake", [&] { c.Awake(); });
    if (c._enabled && !c._destroyed && _activeInHierarchy) _world->NotifyEnabled(c);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const bool parentActive =
        !_transform.parent() || _transform.parent()->gameObject()._activeInHierarchy;
    // Under an inactive parent this stays false: only the own flag changes, and nothing wakes
    // until the parent is activated.
    const bool now = active && parentActive;
    if (now != _activeInHierarchy) PropagateActive(now);
}

void SceneObject::PropagateActive(bool active) {
    _activeInHierarchy = active;
    if (!active) ++_deactivations;
    // Components may be added while we walk (an Awake adding a sibling component), so index.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // The reference survives growth of the vector, because the component itself lives on the
        // heap.
        Component& c = *_components[i];
        if (c._destroyed) continue;
        if (active) {
            // A step may have deactivated the object again meanwhile.
            if (!_activeInHierarchy) break;
            if (!c._awoken) {
                c._awoken = true;
                GuardStep(c, "Awake", [&] { c.Awake(); });
            }
            if (c._enabled && !c._destroyed && _activeInHierarchy) _world->NotifyEnabled(c);
        } else {
            if (_activeInHierarchy) break;
            _world->NotifyDisabled(c);
        }
    }
    // A step flipped the object back, and that nested call has already dealt with the children.
    if (_activeInHierarchy != active) return;
    // Copy: a step may re-parent children while we walk them.
    const std::vector<Transform*> children = _transform.children();
    for (Transform* child : children) {
        // An earlier child's steps may have moved this one to another parent.
        if (child->parent() != &_transform) continue;
        SceneObject& obj = child->gameObject();
        // A child switched off by its own flag stays inactive when its parent wakes, and its
        // subtree is not walked.
        const bool childNow = active && obj._activeSelf;
        if (childNow != obj._activeInHierarchy) obj.PropagateActive(childNow);
    }
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool parentActive =
        !_transform.parent() || _transform.parent()->gameObject()._activeInHierarchy;
    const bool now = _activeSelf && parentActive;
    if (now != _activeInHierarchy) PropagateActive(now);
}

// "Panel/CloseBtn" looks for Panel among the direct children, then for CloseBtn among Panel's. An
// empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (Transform* child : current->_transform.children()) {
            // The first child with the name wins; a later namesake is not tried if the rest of the
            // path fails.
            if (child->gameObject()._name == part) {
                next = &child->gameObject();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    if (!_transform.parent()) return _name;
    return _transform.parent()->gameObject().Path() + "/" + _name;
}

}  // namespace engine
