/*
 * Drives the world: its frame, object lifetimes, searches and scenes. Frame() runs systems, fixed
 * steps, Starts and Updates, then removes what was destroyed and only then builds a requested
 * scene. A component enters through NotifyEnabled(), waits in the start queue, joins the update
 * lists after its Start and leaves them through NotifyDisabled(). Destroy() only marks and queues;
 * RemoveDestroyed() later runs the last hooks and frees the memory. Lists that handlers may change
 * are walked by index, or copied or swapped out first.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StepGuard.h"

namespace engine {

void LogStepFailure(const Component& component, const char* step, const char* what) {
    Log::Error(component.TypeName() + " on '" + component.gameObject().Path() + "' failed in " +
               step + ": " + what);
}

void LogCallbackFailure(const char* where, const char* what) {
    Log::Error(std::string(where) + " failed: " + what);
}

// Does not return, so a caller needs no path for the missing service.
void AbortMissingService(const char* typeName) {
    Log::Error(std::string("World has no service of type ") + typeName);
    std::abort();
}

World::World() = default;

World::~World() {
    _mainThreadQueue->Close();
    _inFrame = true;
    // Objects go while the services still exist, so their OnDisable and OnDestroy can still reach
    // them. Passing false takes the persistent objects too.
    DestroyAllObjects(false);
    // Services last, newest first: later services may use earlier ones while they shut down.
    while (!_services.empty())
        _services.pop_back();
}

// ---------------------------------------------------------------- the frame

void World::Frame(float deltaTime) {
    _inFrame = true;
    // A stall of 2 s counts as 1/3 s, which is 16 fixed steps from an empty accumulator; a
    // negative step becomes 0.
    const float dt = std::clamp(deltaTime, 0.0f, Time::kMaxDeltaTime);
    _time.frameDeltaTime = dt;
    _time.deltaTime = dt;
    _time.time += dt;
    ++_time.frameCount;

    RunPhase(FramePhase::Input);
    _mainThreadQueue->Drain();
    RunFixedSteps(dt);
    // Before the updates, so a component started now gets its first Update in this same frame. The
    // fixed steps have already run, so its first FixedUpdate comes in a later frame.
    RunStarts();
    RunUpdates();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Http);
    RunPhase(FramePhase::Draw);

    // Due timers only queue their objects, so this must precede RemoveDestroyed() for them to go
    // this frame.
    ProcessTimedDestroys();
    RemoveDestroyed();
    if (!_pendingScene.empty()) {
        std::string name;
        // Emptied before the load, so a LoadScene() made by a handler or builder during it stays
        // as a request for the next frame.
        name.swap(_pendingScene);
        PerformSceneLoad(name);
    }
    // Compacted only here, after the passes that walk these lists by index are over.
    _updates.Compact();
    _fixedUpdates.Compact();
    _inFrame = false;
}

namespace {

// Where a failing system's error line says it failed.
const char* SystemStepName(FramePhase phase) {
    // Having no default case lets a compiler with switch warnings on point out a phase added
    // without a name.
    switch (phase) {
        case FramePhase::Input:
            return "The input phase's system";
        case FramePhase::Simulation:
            return "The simulation phase's system";
        case FramePhase::Routines:
            return "The routines phase's system";
        case FramePhase::Tweens:
            return "The tweens phase's system";
        case FramePhase::Http:
            return "The http phase's system";
        case FramePhase::Draw:
            return "The draw phase's system";
        case FramePhase::Count:
            break;
    }
    return "A frame system";
}

}  // namespace

void World::RunPhase(FramePhase phase) {
    // The size is read on each turn, so a system added to this phase while it runs still gets its
    // turn in the same pass.
    auto& list = _systems[static_cast<int>(phase)];
    // A failing system is one error line, like a failing component; the frame and the other
    // systems go on.
    for (std::size_t i = 0; i < list.size(); ++i)
        GuardCallback(SystemStepName(phase), [&] { list[i]->Run(*this, phase); });
}

// Systems run in the order they were added, and adding one twice to a phase changes nothing. The
// list holds a bare pointer, so the system must be taken out with RemoveSystem() before it is
// gone.
void World::AddSystem(FramePhase phase, FrameSystem& system) {
    auto& list = _systems[static_cast<int>(phase)];
    if (std::find(list.begin(), list.end(), &system) == list.end()) list.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) {
    for (auto& list : _systems)
        list.erase(std::remove(list.begin(), list.end(), &system), list.end());
}

void World::RunFixedSteps(float deltaTime) {
    // A hair of tolerance: sixty frames of 1/60 s must give exactly fifty steps of 0.02 s.
    constexpr double kTolerance = 1e-7;
    // What is left over carries to the next frame: at 1/60 s the first frame makes no step, the
    // second reaches about 0.0333, makes one and keeps about 0.0133. The fixed step must stay
    // above zero, or the loop would not end.
    _accumulator += deltaTime;
    while (_accumulator + kTolerance >= _time.fixedDeltaTime) {
        _accumulator -= _time.fixedDeltaTime;
        // The tolerance can let a step run up to 1e-7 s early, which leaves a tiny negative rest.
        if (_accumulator < 0.0) _accumulator = 0.0;
        _time.fixedTime += _time.fixedDeltaTime;
        // Put back only after the simulation phase, so its systems read the fixed step as the
        // components do.
        _time.deltaTime = _time.fixedDeltaTime;
        _time.inFixedStep = true;
        // Taken once per step: a component added by a FixedUpdate waits for the next step.
        const std::size_t n = _fixedUpdates.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = _fixedUpdates.at(i);
            if (c && c->isActiveAndEnabled())
                GuardStep(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        // After the components, so the systems work on what FixedUpdate has just set.
        RunPhase(FramePhase::Simulation);
        _time.inFixedStep = false;
        _time.deltaTime = _time.frameDeltaTime;
    }
}

void World::RunStarts() {
    // Components enabled by a Start join this same pass, so they still start before their Update.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Removal blanks an entry instead of erasing it, so the indices of this loop stay valid.
        if (!c) continue;
        // Cleared even when the component is skipped below; otherwise one disabled before its
        // Start could not be queued again when enabled.
        c->_startQueued = false;
        if (c->_started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again; the component still
        // joins the update lists.
        c->_started = true;
        GuardStep(*c, "Start", [c] { c->Start(); });
        // Start may have disabled its own component.
        if (c->isActiveAndEnabled()) {
            if (c->_hasUpdate) _updates.Add(*c);
            if (c->_hasFixedUpdate) _fixedUpdates.Add(*c);
        }
    }
    _startQueue.clear();
}

void World::RunUpdates() {
    // Only what was in the list when the pass began; a component enabled now updates next frame.
    const std::size_t n = _updates.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _updates.at(i);
        // Checked at the moment of the call, since an earlier Update in this pass may have
        // disabled or removed the component.
        if (c && c->isActiveAndEnabled()) GuardStep(*c, "Update", [c] { c->Update(); });
    }
}

void World::NotifyEnabled(Component& c) {
    if (c._enabledCalled) return;
    // Set before the hook, so a nested call returns at once and OnEnable runs once until
    // NotifyDisabled() clears the flag.
    c._enabledCalled = true;
    GuardStep(c, "OnEnable", [&c] { c.OnEnable(); });
    // OnEnable may have disabled the component again; it must not be queued then.
    if (!c.isActiveAndEnabled() || !c._enabledCalled) return;
    if (!c._started) {
        // Switching a component off and on before its Start leaves its old entry in the queue, so
        // a second one is not added.
        if (!c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
        return;
    }
    // Already started in an earlier enable, so it goes straight back to the update lists.
    if (c._hasUpdate) _updates.Add(c);
    if (c._hasFixedUpdate) _fixedUpdates.Add(c);
}

void World::NotifyDisabled(Component& c) {
    // A component that never got OnEnable gets no OnDisable either.
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    // Off the lists before the hook, so it stops updating even if OnDisable throws. A start queue
    // entry may remain; RunStarts() skips it while the component is disabled.
    _updates.Remove(c);
    _fixedUpdates.Remove(c);
    GuardStep(c, "OnDisable", [&c] { c.OnDisable(); });
}

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *owned;
    // _owned holds the memory while _order keeps bare pointers in creation order for the searches;
    // RemoveDestroyed() has to shrink both.
    _owned.push_back(std::move(owned));
    _order.push_back(&obj);
    if (parent) {
        obj._transform.SetParent(parent, false);
        // Born under a parent already marked, the object goes with that parent's tree and needs no
        // queue entry of its own.
        if (parent->gameObject()._destroyed) obj._destroyed = true;
    }
    return obj;
}

SceneObject& World::Instantiate(const ObjectTemplate& objectTemplate, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    SceneObject& root = CreateObject(objectTemplate.name() + "(Clone)", parent);
    // Built asleep; the whole tree wakes once it is complete.
    root._activeSelf = false;
    root._activeInHierarchy = false;
    // A world pose, set after the parent so that it is converted into the parent's space.
    root._transform.SetPosition(position);
    root._transform.SetRotation(rotation);
    if (objectTemplate.valid()) {
        // A builder that throws is logged, and whatever it had built is still woken and returned.
        GuardCallback(("Building template " + objectTemplate.name()).c_str(),
                      [&] { objectTemplate.Build(root); });
    }
    root.SetActive(objectTemplate.active());
    return root;
}

// Unlike the overload with a pose, the root keeps its default local pose, so it starts at its
// parent's place unless the builder moves it.
SceneObject& World::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    SceneObject& root = CreateObject(objectTemplate.name() + "(Clone)", parent);
    root._activeSelf = false;
    root._activeInHierarchy = false;
    if (objectTemplate.valid()) {
        GuardCallback(("Building template " + objectTemplate.name()).c_str(),
                      [&] { objectTemplate.Build(root); });
    }
    root.SetActive(objectTemplate.active());
    return root;
}

void World::MarkDestroyed(SceneObject& object) {
    object._destroyed = true;
    for (Transform* child : object._transform.children())
        MarkDestroyed(child->gameObject());
}

void World::Destroy(SceneObject& object) {
    // Already marked: either pending itself or going with a pending ancestor.
    if (object._removed || object._destroyed) return;
    MarkDestroyed(object);
    // Only the top object is queued; RemoveObjectTree() reaches the descendants.
    _pendingRemoval.push_back(&object);
}

void World::Destroy(SceneObject& object, float seconds) {
    if (seconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // Held as a Ref because the object may be gone before its time. The delay runs on game time,
    // so a stall cut short by the frame limit makes it longer in real time.
    _timedDestroys.push_back({Ref<SceneObject>(object), _time.time + seconds});
}

void World::Destroy(Component& component) {
    if (component._destroyed) return;
    // Keeps a second Destroy() from queuing the same pointer twice, which would touch freed memory
    // in RemoveDestroyed().
    component._destroyed = true;
    _pendingComponentRemoval.push_back(&component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    // Set on the root because DestroyAllObjects() looks only at roots, so the whole tree is kept.
    object._transform.root().gameObject()._persistent = true;
}

void World::SendApplicationFocus(bool hasFocus) {
    // Objects created by a handler are not told; the second bound in the loop covers a list that a
    // handler made shorter.
    const std::size_t n = _order.size();
    for (std::size_t i = 0; i < n && i < _order.size(); ++i) {
        SceneObject* obj = _order[i];
        if (!obj->activeInHierarchy() || obj->_removed) continue;
        for (std::size_t k = 0; k < obj->_components.size(); ++k) {
            Component& c = *obj->_components[k];
            if (!c.isActiveAndEnabled()) continue;
            GuardStep(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); });
        }
    }
    // Systems last: the preferences store commits what the components saved.
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        for (std::size_t i = 0; i < _systems[p].size(); ++i) {
            FrameSystem* system = _systems[p][i];
            // A system may be registered in several phases. It is told at the lowest one; at a
            // later one the search through the phases before it finds it and skips the call.
            bool heard = false;
            for (int q = 0; q < p && !heard; ++q)
                heard =
                    std::find(_systems[q].begin(), _systems[q].end(), system) != _systems[q].end();
            if (!heard)
                GuardCallback("A frame system's focus change",
                              [&] { system->OnApplicationFocus(*this, hasFocus); });
        }
    }
}

void World::ProcessTimedDestroys() {
    if (_timedDestroys.empty()) return;
    for (std::size_t i = 0; i < _timedDestroys.size(); ++i) {
        auto& entry = _timedDestroys[i];
        if (entry.due <= _time.time + 1e-9) {
            // Destroy() runs no handler here, so the list cannot change under the entry reference.
            if (SceneObject* obj = entry.object.get()) Destroy(*obj);
            // Reset even if the object was already gone, which marks the entry for the erase
            // below.
            entry.object.reset();
        }
    }
    std::erase_if(_timedDestroys, [](const TimedDestroy& e) { return !e.object.token(); });
}

// Runs the hooks of the parent before those of its children. The memory stays until
// RemoveDestroyed() erases it, so pointers to the object can still be checked for _removed.
void World::RemoveObjectTree(SceneObject& object) {
    object._destroyed = true;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        NotifyDisabled(c);
        // A component that was never awoken gets no OnDestroy; clearing the flag afterwards keeps
        // the hook from running twice.
        if (c._awoken) GuardStep(c, "OnDestroy", [&c] { c.OnDestroy(); });
        c._awoken = false;
    }
    // A copy, because each child takes itself out of the parent's list as it is removed.
    const std::vector<Transform*> children = object._transform.children();
    for (Transform* child : children)
        RemoveObjectTree(child->gameObject());
    // A second pass after all hooks of the tree, since any of them may have put a component back
    // on a list or in the start queue.
    for (auto& c : object._components) {
        _updates.Remove(*c);
        _fixedUpdates.Remove(*c);
        if (c->_startQueued)
            std::replace(_startQueue.begin(), _startQueue.end(), c.get(),
                         static_cast<Component*>(nullptr));
        c->_life->alive = false;
    }
    object._transform.DetachFromParent();
    object._removed = true;
    object._life->alive = false;
}

void World::RemoveDestroyed() {
    bool removedAny = false;
    // Handlers of OnDestroy may destroy more; go on until nothing is pending.
    while (!_pendingRemoval.empty() || !_pendingComponentRemoval.empty()) {
        std::vector<Component*> components;
        // Handlers may queue more while this round runs; the swap gives them an empty list and
        // leaves this one steady.
        components.swap(_pendingComponentRemoval);
        for (Component* c : components) {
            SceneObject& owner = *c->_owner;
            // The owner went in an earlier round and its components had their hooks there. Reading
            // it is still valid because objects are freed only at the end.
            if (owner._removed) continue;
            NotifyDisabled(*c);
            if (c->_awoken) GuardStep(*c, "OnDestroy", [c] { c->OnDestroy(); });
            _updates.Remove(*c);
            _fixedUpdates.Remove(*c);
            if (c->_startQueued)
                std::replace(_startQueue.begin(), _startQueue.end(), c,
                             static_cast<Component*>(nullptr));
            auto& list = owner._components;
            // Frees the component, so every list must have let go of it by now.
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                list.end());
        }
        std::vector<SceneObject*> objects;
        objects.swap(_pendingRemoval);
        for (SceneObject* obj : objects) {
            // It may already have gone with the tree of an ancestor handled before it.
            if (obj->_removed) continue;
            RemoveObjectTree(*obj);
            removedAny = true;
        }
    }
    if (!removedAny) return;
    // Must come before _owned is trimmed: the test reads each object, and the next line frees
    // them.
    std::erase_if(_order, [](SceneObject* o) { return o->_removed; });
    std::erase_if(_owned, [](const std::unique_ptr<SceneObject>& o) { return o->_removed; });
}

void World::DestroyAllObjects(bool keepPersistent) {
    for (SceneObject* obj : std::vector<SceneObject*>(_order)) {
        // Children go with their root.
        if (obj->_transform.parent()) continue;
        if (keepPersistent && obj->_persistent) continue;
        Destroy(*obj);
    }
    // Done at once instead of at the end of the frame, so a scene built next finds only what was
    // kept.
    RemoveDestroyed();
}

// ---------------------------------------------------------------- searches

SceneObject* World::FindObject(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* found = FindByPath(nameOrPath);
        // FindByPath() also matches inactive objects, so activity is checked here.
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (SceneObject* obj : _order) {
        if (obj->activeInHierarchy() && obj->name() == nameOrPath) return obj;
    }
    return nullptr;
}

SceneObject* World::FindByPath(std::string_view path) const {
    // "A/B/C" splits into root "A" and rest "B/C"; without a slash the whole text is the root's
    // name. Roots may share a name, so a failed search below one goes on to the next.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* obj : _order) {
        if (obj->_transform.parent() || obj->name() != rootName) continue;
        if (rest.empty()) return obj;
        if (SceneObject* found = obj->Find(rest)) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // A name registered again replaces the earlier builder.
    _scenes[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return _scenes.find(name) != _scenes.end();
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _scenes)
        names.push_back(name);
    return names;
}

bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        return false;
    }
    // Only a request: Frame() carries it out after its removals, and the last call before that
    // wins.
    _pendingScene = std::string(name);
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        return false;
    }
    // Copied first, as the view may point into text owned by an object the load destroys.
    PerformSceneLoad(std::string(name));
    return true;
}

void World::PerformSceneLoad(const std::string& name) {
    // The old scene's last hooks run while _activeScene still has the old name; the builder
    // already sees the new one.
    DestroyAllObjects(true);
    _activeScene = name;
    auto it = _scenes.find(name);
    if (it == _scenes.end()) return;
    GuardCallback(("Building scene " + name).c_str(), [&] { it->second(*this); });
}

}  // namespace engine
