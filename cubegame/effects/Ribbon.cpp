/*
 * Runs a spawning routine that lives as long as _isShow is set. Show sets the flag and starts the
 * routine, or leaves the start to OnEnable while the component is inactive; Stop clears it. Spawn
 * hands each copy to Drop, which starts its tweens, and the end of the shrinking tween destroys
 * the copy.
 */
#include "cubegame/effects/Ribbon.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

namespace cubegame {

void Ribbon::Show() {
    _isShow = true;
    if (isActiveAndEnabled()) {
        StartRain();
    } else {
        _startWhenEnabled = true;
    }
}

void Ribbon::OnEnable() {
    if (!_startWhenEnabled) return;
    _startWhenEnabled = false;
    if (_isShow) StartRain();
}

void Ribbon::StartRain() {
    // A second Show while a rain runs restarts it, rather than doubling it.
    if (_routine.IsRunning()) _routine.Stop();
    _routine = engine::StartRoutine(*this, Spawn());
}

void Ribbon::Stop() {
    // The routine is not cut off here: it sees the flag when it next wakes, within one spawn
    // interval. A Show before then finds it still running, and StartRain replaces it.
    _isShow = false;
    _startWhenEnabled = false;
    for (engine::Transform* child : transform().children()) {
        engine::SceneObject& obj = child->gameObject();
        // Copies are known by name alone, so a child of the spawner's own must not have this mark
        // in its name.
        if (obj.name().find(kCopyMark) != std::string::npos) world().Destroy(obj);
    }
}

engine::Routine Ribbon::Spawn() {
    // The loop reads the first template straight away, so an empty list has to end the routine
    // here.
    if (_ribbonChilds.empty()) {
        engine::Log::Error("Ribbon on " + gameObject().Path() + " has no ribbon templates");
        co_return;
    }
    std::size_t index = 0;
    while (_isShow) {
        engine::SceneObject& copy = world().Instantiate(_ribbonChilds[index], &transform());
        ++_spawned;
        index = index + 1 == _ribbonChilds.size() ? 0 : index + 1;
        Drop(copy);
        co_await engine::WaitSeconds(kSpawnInterval);
    }
}

void Ribbon::Drop(engine::SceneObject& copy) {
    static constexpr glm::vec3 kAxes[3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    // Relies on the whole-number Range leaving out its upper bound, which gives 0, 1 or 2.
    const glm::vec3 axis = kAxes[engine::Random::Range(0, 3)];
    const engine::Input* input = world().FindService<engine::Input>();
    // A screen 1080 pixels wide spreads the copies from -540 to 540; without an input service they
    // all start at 0.
    const float width = input ? static_cast<float>(input->screenSize().x) : 0.0f;
    copy.transform().SetLocalPosition({engine::Random::Range(-width * 0.5f, width * 0.5f), 0, 0});

    auto& tweens = engine::Tweens::Install(world());
    tweens.RotateBy(copy, axis * 360.0f, kFallSeconds);
    tweens.MoveAxis(copy, engine::Axis::Y, 0.0f, kFallSeconds).SetEase(engine::Ease::Linear);
    // Stop may destroy the copy before its tween completes, so the callback holds a reference it
    // can test.
    engine::Ref<engine::SceneObject> handle(copy);
    tweens.Scale(copy, glm::vec3(0.0f), kFallSeconds).OnComplete([handle] {
        if (handle) handle->world().Destroy(*handle);
    });
}

void Ribbon::Describe(nlohmann::ordered_json& state) const {
    state["isShow"] = _isShow;
    state["spawned"] = _spawned;
}

}  // namespace cubegame
