#pragma once
// A small bot for the cube game, for soak tests, demos and benchmarks: it aims like a player (drags
// toward the column of a resting twin of the waiting cube, or a random column, then releases) and
// gets past every screen the game puts up by pressing its buttons, as a player's clicks would
// (through the UI's pointer routing): it closes full-screen advertisements once their close button
// works, the ad tip and the reward panel, and on the end panel plays again, or at every second
// end panel continues after the rewarded video when that is offered. It is not part of the game's
// rules.
//
// A game in which no cube has waited on the launch line for kStallSeconds of play (nothing up) is
// stuck, and so is one held behind a screen for kScreenStallSeconds (a button that does not
// work): the bot says so in an error line, so a soak cannot pass over either.
#include <string>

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
    // Far longer than any screen takes with working buttons: the end panel's 3.1 s reveal, an
    // advertisement's countdown (5 s).
    static constexpr float kScreenStallSeconds = 30.0f;
    // Between two clicks: one click's press and release take two frames.
    static constexpr float kClickInterval = 0.3f;

    void Update() override;
    void Describe(nlohmann::ordered_json& state) const override;

    int gamesFinished() const { return _gamesFinished; }
    int continues() const { return _continues; }
    int shots() const { return _shots; }

private:
    enum class Phase { Idle, Aiming, Cooldown };
    // The screen in the way of play and the button to press on it ("" when it has none to press
    // yet); false when nothing is up.
    bool ScreenUp(std::string& screen, std::string& button);
    void Press(const std::string& button);
    void BeginAim(cubegame::CubeItem& cube);
    void Aim(cubegame::CubeItem& cube);
    void CancelAim();
    // Counts play without a cube waiting on the launch line, and time held behind one screen; one
    // error line each when it lasts too long.
    void WatchForStall(bool paused, const std::string& screen);

    Phase _phase = Phase::Idle;
    engine::Ref<cubegame::CubeItem> _cube;
    float _targetX = 0.0f;
    glm::vec2 _pointer{270.0f, 200.0f};
    int _aimFrames = 0;
    float _cooldown = 0.0f;
    float _sinceClick = kClickInterval;
    int _endPanels = 0;             // end panels seen
    bool _continueRefused = false;  // no video came for the continue: play again instead
    int _gamesFinished = 0;
    int _continues = 0;  // games continued after a rewarded video
    bool _wasContinued = false;
    int _shots = 0;
    float _withoutWaitingCube = 0.0f;
    bool _stallReported = false;
    std::string _screen;
    float _onScreen = 0.0f;
    bool _screenReported = false;
};

}  // namespace app
