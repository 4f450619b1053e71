#pragma once
// SceneObject: a named node of the scene with a transform, an active flag and components. Objects
// are owned by their World and removed at the end of the frame in which they are destroyed; hold a
// Ref<SceneObject> rather than a pointer across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    World& world() const { return *_world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // How many times the object has gone from active to inactive in the hierarchy: lets a service
    // tell an object that was switched off and on again since it last looked from one that never
    // was.
    std::uint32_t deactivationCount() const { return _deactivations; }

    // Marked by World::Destroy (itself or an ancestor); removed at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }
    const LifeTokenPtr& Life() const { return _life; }
    // Whether the object (as a root) survives scene loads.
    bool persistent() const { return _persistent; }
    // Layer index 0..31 for physics queries.
    int layer = 0;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // A child by name, or a path of names below this object ("Panel/CloseBtn"); inactive children
    // are found too. Null when there is none.
    SceneObject* Find(std::string_view path) const;
    // Names from the root joined with "/".
    std::string Path() const;

private:
    friend class World;
    friend class Component;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component, const std::string& typeName,
                         bool hasUpdate, bool hasFixedUpdate);
    void PropagateActive(bool active);
    void RefreshActiveInHierarchy();

    World* _world;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    LifeTokenPtr _life = std::make_shared<LifeToken>();
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _persistent = false;
    bool _removed = false;
    std::uint32_t _deactivations = 0;
};

namespace detail {
// True when T (or a base between T and Component) declares its own step; Component's default steps
// are empty, so the frame need not call them.
template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool kOverridesFixedUpdate =
    !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    AttachComponent(std::move(owned), TypeNameOf<T>(), detail::kOverridesUpdate<T>,
                    detail::kOverridesFixedUpdate<T>);
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const SceneObject& obj) -> void {
        if (!includeInactive && !obj._activeInHierarchy) return;
        for (T* t : obj.GetComponents<T>())
            out.push_back(t);
        for (Transform* child : obj._transform.children())
            self(self, child->gameObject());
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
