#pragma once
// Ribbon: the rain of ribbons of the win celebration. While shown, a routine copies the ribbon
// templates in turn as children of the spawner, one every 0.05 s, each at a random spot along the
// spawner's line; a copy spins a full turn about a random axis, drops to height 0 and shrinks away
// in 2 s, then destroys itself. Copies are made and destroyed, not pooled: at most about forty
// exist at once, and their names (the engine's "(Clone)" suffix) tell them from the spawner's own
// children.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace cubegame {

class Ribbon : public engine::Component {
public:
    static constexpr float kSpawnInterval = 0.05f;
    static constexpr float kFallSeconds = 2.0f;
    static constexpr const char* kCopyMark = "Clone";

    explicit Ribbon(std::vector<engine::ObjectTemplate> ribbonChilds)
        : _ribbonChilds(std::move(ribbonChilds)) {}

    void Show();
    // Ends the rain and removes every copy at once, falling or not.
    void Stop();

    bool isShow() const { return _isShow; }
    // Copies made since the scene started, for the dump and tests.
    std::size_t spawned() const { return _spawned; }

    // A Show that came while the spawner was not yet active in the scene (its parent's enable
    // step runs before its own) starts the rain here.
    void OnEnable() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void StartRain();
    engine::Routine Spawn();
    void Drop(engine::SceneObject& copy);

    std::vector<engine::ObjectTemplate> _ribbonChilds;  // kept as the game's interface spells it
    bool _isShow = false;
    engine::RoutineHandle _routine;
    bool _startWhenEnabled = false;
    std::size_t _spawned = 0;
};

}  // namespace cubegame
