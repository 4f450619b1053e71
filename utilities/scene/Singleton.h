#pragma once
// Singleton: base of a scene component that exists once. Instance finds the scene's component of
// kind T, or creates one on its own object that survives scene loads. Once any component of kind T
// has been destroyed (the application quitting, a scene unloading it), no new one is ever created:
// a component looked up while the game shuts down must not leave a fresh object behind.
//
// The state is per kind T and process-wide, as the lookup is; a derived class that overrides
// OnDestroy calls Singleton<T>::OnDestroy.
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Tavrin::Utilities::Scripts {

template <class T>
class Singleton : public engine::Component {
public:
    // Null once a component of kind T has been destroyed.
    static T* Instance(engine::World& world);
    static bool ApplicationIsQuitting() { return applicationIsQuitting; }

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static inline engine::Ref<T> _instance;
    // Recursive: the new component's Awake may ask for the instance while it is being created.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance(engine::World& world) {
    const std::string& typeName = engine::TypeNameOf<T>();
    if (applicationIsQuitting) {
        engine::Log::Warning("[Singleton] Instance '" + typeName +
                             "' already destroyed on application quit. Won't create again - "
                             "returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (!_instance) {
        _instance = world.FindObjectOfType<T>();
        if (world.FindObjectsOfType<T>().size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
            return _instance.get();
        }
        if (!_instance) {
            engine::SceneObject& singleton = world.CreateObject("(singleton) " + typeName);
            _instance = singleton.AddComponent<T>();
            world.DontDestroyOnLoad(singleton);
            engine::Log::Info("[Singleton] An instance of " + typeName +
                              " is needed in the scene, so '" + singleton.name() +
                              "' was created with DontDestroyOnLoad.");
        }
    }
    return _instance.get();
}

}  // namespace Tavrin::Utilities::Scripts
