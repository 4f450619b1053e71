#pragma once
// World: owns every scene object, runs the frame and loads scenes.
//
// The frame, in order: input systems -> the calls other threads handed to the main thread -> zero
// or more physics steps of 0.02 s (FixedUpdate, then the
// simulation systems with their contact and trigger events) -> Start of components not yet started
// -> Update -> routines -> tweens -> HTTP -> drawing -> removal of destroyed objects and a pending
// scene load. Everything runs on the calling thread.
//
// Services (preferences, physics, tweens...) are owned here by type, so a component reaches them
// through its world and tests can build as many independent worlds as they like.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ComponentList.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- the frame
    void Frame(float deltaTime);
    const Time& time() const { return _time; }
    // Steps every Run of a phase's systems; used by the frame and by tests of a single phase.
    void RunPhase(FramePhase phase);
    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    // Where other threads post calls for this world's main thread; drained each frame right after
    // the input systems. Closed when the world goes.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return _mainThreadQueue; }

    // ---- objects
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    // Marks now (the object and its subtree read as destroyed), removes at the end of the frame.
    void Destroy(SceneObject& object);
    // Removes after that many seconds of game time (<= 0: this frame).
    void Destroy(SceneObject& object, float seconds);
    void Destroy(Component& component);
    void DontDestroyOnLoad(SceneObject& object);
    void SendApplicationFocus(bool hasFocus);

    // ---- searches, in creation order ("the scene's search order"); objects marked for
    // destruction are still found until they are removed
    const std::vector<SceneObject*>& objects() const { return _order; }
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    template <class T, class F>
    void ForEachObjectOfType(F&& visit) const;
    // An active object by name, or by a path from a root ("Canvas/EndPanel").
    SceneObject* FindObject(std::string_view nameOrPath) const;
    // Any object (active or not) by its full path from a root.
    SceneObject* FindByPath(std::string_view path) const;

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // The registered scenes, by name.
    std::vector<std::string> SceneNames() const;
    // Replaces the current scene at the end of this frame; false (and an error line) if unknown.
    bool LoadScene(std::string_view name);
    // Builds a scene now, for start-up and tests.
    bool LoadSceneNow(std::string_view name);
    const std::string& activeScene() const { return _activeScene; }
    bool sceneLoadPending() const { return !_pendingScene.empty(); }

    // ---- the program's end
    // Asks the program to end once this frame is over (the desktop's quit); whatever runs the
    // world's frames ends the run in order, with the usual focus loss first.
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // ---- services owned by the world, one per type
    template <class T>
    T& AddService(std::unique_ptr<T> service);
    template <class T, class... Args>
    T& EmplaceService(Args&&... args) {
        return AddService<T>(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* FindService() const;
    // The service of type T; a missing one is a wiring fault of the program and aborts.
    template <class T>
    T& Service() const;

    // ---- internal, for SceneObject and Component
    void NotifyEnabled(Component& c);
    void NotifyDisabled(Component& c);
    bool IsStepping() const { return _inFrame; }

private:
    void RunFixedSteps(float deltaTime);
    void RunStarts();
    void RunUpdates();
    void ProcessTimedDestroys();
    void RemoveDestroyed();
    void RemoveObjectTree(SceneObject& object);
    void PerformSceneLoad(const std::string& name);
    void DestroyAllObjects(bool keepPersistent);
    void MarkDestroyed(SceneObject& object);

    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> holder;
    };
    struct TimedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    Time _time;
    double _accumulator = 0.0;
    bool _inFrame = false;
    std::vector<std::unique_ptr<SceneObject>> _owned;
    std::vector<SceneObject*> _order;
    std::vector<SceneObject*> _pendingRemoval;
    std::vector<Component*> _pendingComponentRemoval;
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<Component*> _startQueue;
    ComponentList _updates{ComponentList::Which::Update};
    ComponentList _fixedUpdates{ComponentList::Which::FixedUpdate};
    std::vector<FrameSystem*> _systems[static_cast<int>(FramePhase::Count)];
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::string _activeScene;
    std::string _pendingScene;
    bool _quitRequested = false;
    std::vector<ServiceEntry> _services;
    std::shared_ptr<MainThreadQueue> _mainThreadQueue = std::make_shared<MainThreadQueue>();
};

template <class T>
T* World::FindObjectOfType() const {
    for (SceneObject* obj : _order) {
        if (!obj->activeInHierarchy()) continue;
        if (T* found = obj->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&](T& t) { out.push_back(&t); });
    return out;
}

template <class T, class F>
void World::ForEachObjectOfType(F&& visit) const {
    for (std::size_t i = 0; i < _order.size(); ++i) {
        SceneObject* obj = _order[i];
        if (!obj->activeInHierarchy()) continue;
        // GetComponent's rule: a component destroyed on its own is gone at once, one whose object
        // is marked is found until the end of the frame.
        for (const auto& c : obj->components()) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
        }
    }
}

template <class T>
T& World::AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    _services.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service))});
    return ref;
}

template <class T>
T* World::FindService() const {
    for (const auto& entry : _services) {
        if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.holder.get());
    }
    return nullptr;
}

void AbortMissingService(const char* typeName);

template <class T>
T& World::Service() const {
    T* found = FindService<T>();
    if (!found) AbortMissingService(typeid(T).name());
    return *found;
}

}  // namespace engine
