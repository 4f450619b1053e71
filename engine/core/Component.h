#pragma once
// Component: behaviour attached to a scene object. The engine calls the steps below in the order of
// the frame (World.h); game code never calls them itself. Every call goes through a guard that
// logs a failure thrown out of a step and lets the frame go on.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/LifeToken.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once destroyed (the component, or its object); it is removed at the end of the frame.
    bool IsDestroyed() const;
    // The component's class name without namespaces, as the dump and error lines show it.
    const std::string& TypeName() const { return *_typeName; }
    const LifeTokenPtr& Life() const { return _life; }

    // Steps. "when it is created" -> Awake, "each time enabled/disabled" -> OnEnable/OnDisable,
    // "when first enabled, before its first frame" -> Start, "each frame" -> Update,
    // "each physics step" -> FixedUpdate, "when destroyed" -> OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // What the dump shows of this component under "state" (nothing by default).
    virtual void Describe(nlohmann::ordered_json& /*state*/) const {}

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentList;

    SceneObject* _owner = nullptr;
    const std::string* _typeName = nullptr;
    LifeTokenPtr _life = std::make_shared<LifeToken>();
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    bool _hasUpdate = false;
    bool _hasFixedUpdate = false;
    std::int32_t _updateSlot = -1;
    std::int32_t _fixedSlot = -1;
};

}  // namespace engine
