#pragma once
// An object template: a named builder of an object tree. Instantiate builds a fresh copy under a
// root named "<name>(Clone)"; the tree wakes (Awake, OnEnable) only after the builder has finished,
// so components see their whole object, as they would in a copied prefab.
#include <functional>
#include <string>

namespace engine {

class SceneObject;

class ObjectTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder build, bool active = true)
        : _name(std::move(name)), _build(std::move(build)), _active(active) {}

    const std::string& name() const { return _name; }
    bool active() const { return _active; }
    bool valid() const { return static_cast<bool>(_build); }
    void Build(SceneObject& root) const { _build(root); }

private:
    std::string _name;
    Builder _build;
    bool _active = true;
};

}  // namespace engine
