#include "app/AutoPlayer.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "cubegame/CubeItem.h"
#include "cubegame/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScriptPointer.h"

namespace app {
namespace {

constexpr float kPointerStep = 6.0f;  // pixels per frame while dragging: well over the threshold
constexpr float kAimTolerance = 0.2f;
constexpr int kMaxAimFrames = 120;
constexpr float kPause = 0.7f;        // between shots, like a player looking at the board
constexpr float kColumnLimit = 4.6f;  // the widest column a cube can stand in

bool Waiting(const cubegame::CubeItem& cube) {
    const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
    return aim && aim->activeSelf() && !cube.IsDestroyed();
}

bool Shown(const engine::World& world, const char* path) {
    const engine::SceneObject* obj = world.FindByPath(path);
    return obj && obj->activeInHierarchy();
}

}  // namespace

bool AutoPlayer::ScreenUp(std::string& screen, std::string& button) {
    const engine::World& w = world();
    // Topmost first: an advertisement covers everything, the tip covers the panels.
    if (Shown(w, "AdCanvas/FullScreenAd")) {
        screen = "AdCanvas/FullScreenAd";
        button = "AdCanvas/FullScreenAd/CloseBtn";
    } else if (Shown(w, "Canvas/AdTipWindow")) {
        screen = "Canvas/AdTipWindow";
        button = "Canvas/AdTipWindow/window/CloseBtn";
    } else if (Shown(w, "Canvas/SetPanel")) {
        screen = "Canvas/SetPanel";
        button = "Canvas/SetPanel/QuitBtn";
    } else if (Shown(w, "Canvas/RewardPanel")) {
        screen = "Canvas/RewardPanel";
        button = "Canvas/RewardPanel/window/CloseBtn";
    } else if (Shown(w, "Canvas/EndPanel")) {
        screen = "Canvas/EndPanel";
        const bool wantsContinue = _endPanels % 2 == 0 && !_continueRefused;
        if (Shown(w, "Canvas/EndPanel/AgainBtn") && wantsContinue) {
            button = "Canvas/EndPanel/AgainBtn";
        } else if (Shown(w, "Canvas/EndPanel/CloseBtn")) {
            button = "Canvas/EndPanel/CloseBtn";
        } else {
            button.clear();  // the reveal is still under way
        }
    } else {
        return false;
    }
    return true;
}

void AutoPlayer::Press(const std::string& button) {
    if (button.empty() || _sinceClick < kClickInterval) return;
    // A refusal is expected now and then (a close button still counting down, a window still
    // popping up): the bot tries again a moment later, as a player would.
    if (!engine::ScriptClick(world(), button).empty()) return;
    _sinceClick = 0.0f;
    if (button == "Canvas/EndPanel/AgainBtn") {
        // Should no video come, the tip opens; after it the bot gives up on the continue.
        _continueRefused = true;
    } else if (button == "Canvas/EndPanel/CloseBtn") {
        ++_gamesFinished;
        _continueRefused = false;
    }
}

void AutoPlayer::Update() {
    _sinceClick += world().time().deltaTime;
    std::string screen, button;
    const bool up = ScreenUp(screen, button);
    cubegame::UIManager* ui = cubegame::UIManager::instance.get();
    WatchForStall(up || !ui || ui->isVisiblePanel, screen);
    if (up) {
        CancelAim();
        Press(button);
        return;
    }
    // A continue went through (the game is marked as continued).
    const bool continued = ui && ui->isAgain;
    if (continued && !_wasContinued) {
        ++_continues;
        _continueRefused = false;
    }
    _wasContinued = continued;
    if (!ui || ui->isVisiblePanel) return;

    switch (_phase) {
        case Phase::Cooldown:
            _cooldown -= world().time().deltaTime;
            if (_cooldown <= 0.0f) _phase = Phase::Idle;
            break;
        case Phase::Idle: {
            cubegame::CubeItem* waiting = nullptr;
            world().ForEachObjectOfType<cubegame::CubeItem>([&](cubegame::CubeItem& cube) {
                if (!waiting && Waiting(cube)) waiting = &cube;
            });
            if (waiting) BeginAim(*waiting);
            break;
        }
        case Phase::Aiming:
            if (cubegame::CubeItem* cube = _cube.get(); cube && Waiting(*cube)) {
                Aim(*cube);
            } else {
                CancelAim();  // the cube went (a new game, a continue)
            }
            break;
    }
}

void AutoPlayer::CancelAim() {
    if (_phase != Phase::Aiming) return;
    // Let go without a shot being meant: a screen that popped up holds the game anyway.
    world().Service<engine::Input>().QueuePointerUp(_pointer);
    _phase = Phase::Cooldown;
    _cooldown = kPause;
    _cube.reset();
}

void AutoPlayer::WatchForStall(bool paused, const std::string& screen) {
    const float dt = world().time().deltaTime;
    if (screen.empty() || screen != _screen) {
        if (screen == "Canvas/EndPanel" && _screen.empty()) ++_endPanels;
        _screen = screen;
        _onScreen = 0.0f;
        _screenReported = false;
    } else {
        _onScreen += dt;
        if (_onScreen >= kScreenStallSeconds && !_screenReported) {
            _screenReported = true;
            engine::Log::Error("AutoPlayer: the game is stuck behind " + screen + " for " +
                               std::to_string(static_cast<int>(kScreenStallSeconds)) +
                               " s: its buttons do not get it going again");
        }
    }

    bool waiting = false;
    world().ForEachObjectOfType<cubegame::CubeItem>(
        [&](cubegame::CubeItem& cube) { waiting = waiting || Waiting(cube); });
    if (waiting || paused) {
        // A panel holds the game legitimately; the count starts again when it closes.
        _withoutWaitingCube = 0.0f;
        if (waiting) _stallReported = false;
        return;
    }
    _withoutWaitingCube += dt;
    if (_withoutWaitingCube >= kStallSeconds && !_stallReported) {
        _stallReported = true;
        engine::Log::Error(
            "AutoPlayer: the game is stuck: no cube has waited on the launch line for " +
            std::to_string(static_cast<int>(kStallSeconds)) + " s of play (" +
            std::to_string(_shots) + " shots so far)");
    }
}

void AutoPlayer::BeginAim(cubegame::CubeItem& cube) {
    // The nearest resting twin's column, else a column at random.
    const cubegame::CubeItem* twin = nullptr;
    world().ForEachObjectOfType<cubegame::CubeItem>([&](cubegame::CubeItem& other) {
        if (&other == &cube || other.IsDestroyed() || Waiting(other)) return;
        if (other.gameObject().name() != cube.gameObject().name()) return;
        if (!twin || other.transform().position().z < twin->transform().position().z) twin = &other;
    });
    const float x =
        twin ? twin->transform().position().x : engine::Random::Range(-kColumnLimit, kColumnLimit);
    _targetX = std::fmax(-kColumnLimit, std::fmin(kColumnLimit, x));
    _cube = engine::Ref<cubegame::CubeItem>(cube);
    _pointer = {270.0f, 200.0f};
    _aimFrames = 0;
    world().Service<engine::Input>().QueuePointerDown(_pointer);
    _phase = Phase::Aiming;
}

void AutoPlayer::Aim(cubegame::CubeItem& cube) {
    engine::Input& input = world().Service<engine::Input>();
    const float dx = _targetX - cube.transform().position().x;
    if (std::fabs(dx) <= kAimTolerance || ++_aimFrames > kMaxAimFrames) {
        input.QueuePointerUp(_pointer);
        ++_shots;
        _phase = Phase::Cooldown;
        _cooldown = kPause;
        return;
    }
    // Pointer to the right slides the cube toward +x.
    _pointer.x += dx > 0.0f ? kPointerStep : -kPointerStep;
    input.QueuePointerMove(_pointer);
}

void AutoPlayer::Describe(nlohmann::ordered_json& state) const {
    state["gamesFinished"] = _gamesFinished;
    state["continues"] = _continues;
    state["shots"] = _shots;
}

}  // namespace app
