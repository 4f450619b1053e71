#pragma once
// A small bot for the cube game, for soak tests, demos and benchmarks: it aims like a player (drags
// toward the column of a resting twin of the waiting cube, or a random column, then releases) and
// starts a new game when the end panel opens. It plays through the same pointer input a player
// uses; it is not part of the game's rules. A game in which no cube has waited on the launch line
// for kStallSeconds of play (no panel open) is stuck, and the bot says so with an error line, so a
// soak cannot pass over it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace cubegame {
class CubeItem;
}

namespace app {

class AutoPlayer : public engine::Component {
public:
    // Far longer than any wait of play: a shot's next cube (0.5 s), an opening arrangement (< 1 s).
    static constexpr float kStallSeconds = 5.0f;

    void Update() override;
    void Describe(nlohmann::ordered_json& state) const override;

    int gamesFinished() const { return _gamesFinished; }
    int shots() const { return _shots; }

private:
    enum class Phase { Idle, Aiming, Cooldown };
    void Restart();
    void BeginAim(cubegame::CubeItem& cube);
    void Aim(cubegame::CubeItem& cube);
    // Counts play without a cube waiting on the launch line; one error line when it lasts too long.
    void WatchForStall(bool paused);

    Phase _phase = Phase::Idle;
    engine::Ref<cubegame::CubeItem> _cube;
    float _targetX = 0.0f;
    glm::vec2 _pointer{270.0f, 200.0f};
    int _aimFrames = 0;
    float _cooldown = 0.0f;
    int _gamesFinished = 0;
    int _shots = 0;
    float _withoutWaitingCube = 0.0f;
    bool _stallReported = false;
};

}  // namespace app
