/*
 * Plays the staggered drop of a set of objects with tweens and makes their bodies non-kinematic
 * when a timer runs out. Start notes each resting place, lifts the objects, then queues one
 * sequence per object and the separate timer that ends in Completion. isShowing stays true from
 * Start until Completion has run the callback, and InputManager adds no cube while it is set.
 */
#include "cubegame/InitItems.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "platform/GameToSystem.h"
#include "services/sound/SoundManager.h"

namespace cubegame {

void InitItems::Start() {
    isShowing = true;
    auto& tweens = world().Service<engine::Tweens>();
    // The targets are the places read now, before the 0 s lifts below have acted.
    std::vector<glm::vec3> places;
    places.reserve(items.size());
    // A null item still takes a slot, so places[i] keeps matching items[i].
    for (const auto& item : items)
        places.push_back(item ? item->transform().position() : glm::vec3(0.0f));

    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        tweens.Move(*items[i], places[i] + glm::vec3(0.0f, 20.0f, 0.0f), 0.0f);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        engine::SceneObject& item = *items[i];
        const glm::vec3 p = places[i];
        // Object 3 waits 0.3 s, lands at 0.4, tops its 7-unit hop at 0.5, where the sound plays,
        // and rests at 0.6.
        tweens.CreateSequence()
            .AppendInterval(static_cast<float>(i) * 0.1f)
            .Append(tweens.Move(item, p, 0.1f))
            .Append(tweens.Move(item, p + glm::vec3(0.0f, 7.0f, 0.0f), 0.1f).OnComplete([] {
                if (auto* sound = services::SoundManager::instance.get())
                    sound->Play("BoxHit2", 1.0f);
                platform::GameToSystem::Vibrator(1);
            }))
            .Append(tweens.Move(item, p, 0.1f));
    }
    engine::Ref<InitItems> self(*this);
    tweens.CreateSequence()
        .AppendInterval(static_cast<float>(items.size()) * 0.1f)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (self) self->Completion();
        });
}

void InitItems::Completion() {
    for (const auto& item : items) {
        if (!item) continue;
        if (auto* body = item->GetComponent<engine::RigidBody>()) body->SetKinematic(false);
    }
    if (_action) {
        // Emptied before the call, so a callback set from inside the action is kept rather than
        // wiped.
        auto action = std::move(_action);
        _action = nullptr;
        action();
    }
    isShowing = false;
}

void InitItems::Describe(nlohmann::ordered_json& state) const {
    state["isShowing"] = isShowing;
}

}  // namespace cubegame
