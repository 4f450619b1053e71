#include "app/AutoPlayer.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "cubegame/CubeItem.h"
#include "cubegame/EndLine.h"
#include "cubegame/Memento.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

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

}  // namespace

void AutoPlayer::Update() {
    engine::SceneObject* canvas = world().FindObject("Canvas");
    engine::SceneObject* endPanel = canvas ? canvas->Find("EndPanel") : nullptr;
    const bool endPanelOpen = endPanel && endPanel->activeSelf();
    cubegame::UIManager* ui = cubegame::UIManager::instance.get();
    WatchForStall(endPanelOpen || !ui || ui->isVisiblePanel);
    if (endPanelOpen) {
        Restart();
        return;
    }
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
                _phase = Phase::Idle;  // the cube went (a new game, a continue)
            }
            break;
    }
}

void AutoPlayer::WatchForStall(bool paused) {
    bool waiting = false;
    world().ForEachObjectOfType<cubegame::CubeItem>(
        [&](cubegame::CubeItem& cube) { waiting = waiting || Waiting(cube); });
    if (waiting || paused) {
        // A panel holds the game legitimately; the count starts again when it closes.
        _withoutWaitingCube = 0.0f;
        if (waiting) _stallReported = false;
        return;
    }
    _withoutWaitingCube += world().time().deltaTime;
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

void AutoPlayer::Restart() {
    // What the end panel's "play again" does: reset the line, deal, zero the score, empty the save.
    if (auto* canvas = world().FindObject("Canvas")) {
        if (auto* panel = canvas->Find("EndPanel")) panel->SetActive(false);
    }
    if (auto* line = cubegame::EndLine::instance.get()) line->SetInit();
    if (auto* stage = world().FindObjectOfType<cubegame::Stage>()) stage->ReloadGame();
    if (auto* ui = cubegame::UIManager::instance.get()) {
        ui->UpdateScoreText(-ui->GetCurrentScore());
        ui->isAgain = false;
    }
    if (auto* prefs = world().FindService<engine::Preferences>()) cubegame::Memento(*prefs).Clear();
    ++_gamesFinished;
    _phase = Phase::Cooldown;
    _cooldown = kPause;
    _cube.reset();
}

void AutoPlayer::Describe(nlohmann::ordered_json& state) const {
    state["gamesFinished"] = _gamesFinished;
    state["shots"] = _shots;
}

}  // namespace app
