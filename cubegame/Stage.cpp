/*
 * Runs the board from start to save. Start leads to StarGame, which either rebuilds the stored
 * cubes one by one or hands over to ReloadGame for a new deal. Both ways make cubes through
 * InstantiateCube, which enters each in the registry; the opening arrangement is instantiated as a
 * whole and does not pass through it. Clearing, scoring and saving walk the CubeItem components in
 * the world, not the registry. Callbacks that run later hold a Ref and test it, since their object
 * may be gone by then.
 */
#include "cubegame/Stage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "cubegame/CubeItem.h"
#include "cubegame/CubeRecord.h"
#include "cubegame/InitItems.h"
#include "cubegame/Memento.h"
#include "cubegame/SaveText.h"
#include "cubegame/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "services/sound/SoundManager.h"

namespace cubegame {
namespace {

// The list must not be empty; ReloadGame checks that before each call.
template <class T>
const T& PickOne(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The cube table's last index: a saved index past it reads as it.
int LastCubeIndex() {
    // Without a UIManager or with an empty table the answer is 0, as size minus one would give -1.
    const UIManager* ui = UIManager::instance.get();
    return ui && !ui->cubeAttributes.empty() ? static_cast<int>(ui->cubeAttributes.size()) - 1 : 0;
}

}  // namespace

Stage::Stage(SceneData data) : _data(std::move(data)) {}

void Stage::Start() {
    StarGame();
}

void Stage::StarGame() {
    // Any entry blocks a second start, even one whose cube is already gone, because the list is
    // swept only now and then.
    if (!_cubeItems.empty()) return;
    UIManager* ui = UIManager::instance.get();
    auto& prefs = world().Service<engine::Preferences>();
    Memento memento(prefs);
    if (!memento.GetStageInfo()) {
        if (ui) ui->UpdateScoreText(0);
        ReloadGame();
    } else {
        memento.ReloadStageInfo();
        // UpdateScoreText adds to the total, so this restores the score only while the total is
        // still 0: a saved 96 gives 96, but on top of 96 it would give 192.
        if (ui) ui->UpdateScoreText(memento.GetScore());
        const auto& records = memento.GetCubesInfo();
        const int lastIndex = LastCubeIndex();
        const std::size_t kept = std::min(records.size(), kMaxRestoredCubes);
        // An empty slot is passed on as JSON null instead of being dereferenced, and i stays the
        // position in the stored list, which the warning names.
        for (std::size_t i = 0; i < kept; ++i)
            RestoreCube(records[i] ? *records[i] : nlohmann::ordered_json(), i, lastIndex);
        if (records.size() > kept) {
            engine::Log::Warning("Saved game: " + std::to_string(records.size() - kept) +
                                 " cube records past the first " +
                                 std::to_string(kMaxRestoredCubes) + " skipped");
        }
        SetWallColor(memento.GetWallColor());
        SetBackgroundColor(memento.GetBgColor());
        // SaveGame leaves out the cube waiting at the launch line, so a restored board needs a new
        // one.
        InstantiateShootCube();
    }
    if (ui) ui->TipTextVisible(true);
    // Comes last because it scans the cubes that exist by now.
    UpdateHightScore();
}

void Stage::RestoreCube(const nlohmann::ordered_json& record, std::size_t position, int lastIndex) {
    // A saved record is outside data: a bad one is skipped, never turned into a broken cube.
    const CubeRecordRead read = ReadCubeRecord(record, lastIndex);
    // Decided before anything is instantiated, so a skipped record leaves no object to clean up.
    if (!read.cube) {
        engine::Log::Warning("Saved cube " + std::to_string(position) + " skipped: " + read.why);
        return;
    }
    engine::SceneObject& cube = InstantiateCube();
    cube.transform().SetPosition(read.cube->position);
    cube.transform().SetRotation(read.cube->rotation);
    if (auto* item = cube.GetComponent<CubeItem>()) {
        item->isInitCube = true;
        // Reload takes no arguments, so the index has to be in place before the call.
        item->numberIndex = read.cube->cubeIndex;
        item->Reload();
    }
}

void Stage::ReloadGame() {
    // A new game raises the count here and again when its shooting cube arrives. Code that
    // remembered deals() before can tell from the difference that its pending cube is stale.
    ++_deals;
    if (InitItems* arrangement = world().FindObjectOfType<InitItems>())
        world().Destroy(arrangement->gameObject());
    // Reaches every cube in the world, listed or not. The registry entries are not removed here;
    // they go dead and are dropped by a later sweep in AddCubeToList.
    world().ForEachObjectOfType<CubeItem>(
        [&](CubeItem& cube) { world().Destroy(cube.gameObject()); });

    if (!_data.initItemsGos.empty()) {
        const engine::ObjectTemplate& arrangementTemplate = PickOne(_data.initItemsGos);
        const glm::vec3 at =
            _data.initItemPos ? _data.initItemPos->transform().position() : glm::vec3(0.0f);
        engine::SceneObject& arrangement =
            world().Instantiate(arrangementTemplate, at, engine::QuatIdentity(), &transform());
        // The first shooting cube waits for the arrangement to report the end of its animation.
        // The callback may outlive the stage, hence the Ref and not a plain this.
        if (auto* init = arrangement.GetComponent<InitItems>()) {
            engine::Ref<Stage> self(*this);
            init->SetAnimEndCallBack([self] {
                if (self) self->InstantiateShootCube();
            });
        }
    }
    if (!_data.bgColors.empty()) SetBackgroundColor(PickOne(_data.bgColors));
    if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = false;
    if (!_data.wallColors.empty()) SetWallColor(PickOne(_data.wallColors));
    UpdateHightScore();
}

// New cubes start at cubePos, or at the origin when there is none; RestoreCube then moves its cube
// to the saved place.
engine::SceneObject& Stage::InstantiateCube() {
    const glm::vec3 at = _data.cubePos ? _data.cubePos->transform().position() : glm::vec3(0.0f);
    engine::SceneObject& cube =
        world().Instantiate(_data.cubeTemplate, at, engine::QuatIdentity(), &transform());
    cube.SetActive(true);
    AddCubeToList(cube);
    return cube;
}

void Stage::InstantiateShootCube() {
    ++_deals;
    engine::SceneObject& cube = InstantiateCube();
    if (auto* item = cube.GetComponent<CubeItem>()) item->SetCubeType(CubeType::SHOOT);
}

void Stage::UpdateHightScore() {
    // Counted afresh from 0, so the value can also fall when the highest cube has gone. Cubes of
    // 2, 8 and 4 give 8.
    number = 0;
    world().ForEachObjectOfType<CubeItem>([&](CubeItem& cube) {
        if (cube._cubeAttribute.number >= number) number = cube._cubeAttribute.number;
    });
}

void Stage::AddCubeToList(engine::SceneObject& item) {
    // Keyed by the object's life token, which the entry's handle keeps alive: a new object can
    // never take the place of one still listed, as an address could.
    if (!_listed.insert(item.Life().get()).second) return;
    // Entries of removed cubes are dropped once the list has doubled since the last pass, so the
    // registry cannot grow without end and a board of N cubes is listed in time linear in N.
    if (_cubeItems.size() >= _compactAt) {
        std::erase_if(_cubeItems, [&](const engine::Ref<engine::SceneObject>& e) {
            if (e) return false;
            // The token must leave the set together with its entry. Once the handle is gone the
            // address may be used again, and a new cube would be taken for one already listed.
            _listed.erase(e.token().get());
            return true;
        });
        _compactAt = 2 * _cubeItems.size() + kMinCompactAt;
    }
    _cubeItems.emplace_back(item);
}

void Stage::RemoveCubeToList(engine::SceneObject& item) {
    const engine::LifeToken* token = item.Life().get();
    // An item that was never listed skips the search but is still destroyed below.
    if (_listed.erase(token) > 0) {
        std::erase_if(_cubeItems, [&](const engine::Ref<engine::SceneObject>& e) {
            return e.token().get() == token;
        });
    }
    world().Destroy(item);
}

void Stage::InstantiateScore(const glm::vec3& pos, const std::string& scoreSprite,
                             const glm::vec4& color) {
    engine::SceneObject& popup =
        world().Instantiate(_data.scoreTemplate, pos, engine::QuatIdentity(), &transform());
    popup.SetActive(true);
    auto* sprite = popup.GetComponentInChildren<engine::SpriteRenderer>();
    if (sprite) sprite->color = color;
    // Read once before the tweens, whose targets are absolute heights. From 5 the pop-up goes to
    // 7, 6.5, 9 and 7.5, and with the closing pause it is removed after 0.7 s.
    const float y0 = popup.transform().position().y;
    auto& tweens = world().Service<engine::Tweens>();
    engine::Ref<engine::SceneObject> handle(popup);
    tweens.CreateSequence()
        .Append(tweens.MoveAxis(popup, engine::Axis::Y, y0 + 2.0f, 0.2f))
        .Append(tweens.MoveAxis(popup, engine::Axis::Y, y0 + 1.5f, 0.1f))
        .Append(tweens.MoveAxis(popup, engine::Axis::Y, y0 + 4.0f, 0.2f))
        .Append(tweens.MoveAxis(popup, engine::Axis::Y, y0 + 2.5f, 0.1f))
        .AppendInterval(0.1f)
        .OnComplete([handle] {
            if (handle) handle->world().Destroy(*handle);
        });
    if (sprite) sprite->sprite = scoreSprite;
}

void Stage::InstantiateMergeEffect(const glm::vec3& pos, const glm::vec4& color) {
    engine::SceneObject& effect =
        world().Instantiate(_data.mergeEffect, pos, engine::QuatIdentity(), &transform());
    effect.SetActive(true);
    for (auto* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->startColor = color;
    world().Destroy(effect, 1.0f);
}

void Stage::Recovery(float time) {
    auto& tweens = world().Service<engine::Tweens>();
    engine::Ref<Stage> self(*this);
    // Only the release of the lock happens here; raising isCollision is left to the caller. The
    // sequence is bound to this object, and the Ref covers the case that the stage has gone first.
    tweens.CreateSequence().AppendInterval(time).SetTarget(gameObject()).OnComplete([self] {
        if (self) self->isCollision = false;
    });
}

void Stage::SaveGame() {
    // When no cube passes the tests below, SaveStageInfo writes nothing and the text stored
    // earlier stays.
    Memento memento(world().Service<engine::Preferences>());
    world().ForEachObjectOfType<CubeItem>([&](CubeItem& cube) {
        // A cube removed this frame (a continue's clean-up just before this save) must not come
        // back at the next start.
        if (cube.IsDestroyed()) return;
        engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
        if (aim && aim->activeSelf()) return;  // the cube waiting at the launch line
        const glm::vec3 p = cube.transform().position();
        const glm::quat q = cube.transform().rotation();
        Memento::Record record;
        record["position"] = VectorText({p.x, p.y, p.z});
        // The order x, y, z, w is part of the saved format, while glm's own quaternion constructor
        // takes w first. One decimal makes the restored turn approximate: 0.383 and 0.924 are
        // stored as 0.4 and 0.9.
        record["rotation"] = VectorText({q.x, q.y, q.z, q.w});
        record["cubeIndex"] = std::to_string(cube.numberIndex);
        memento.SaveCubeInfo(std::move(record));
    });
    memento.SaveWallColor(WallColor());
    memento.SaveBgColor(BackgroundColor());
    // Takes the total and not the number on show, so points still being counted are saved. Without
    // a UIManager the score is stored as 0.
    if (UIManager* ui = UIManager::instance.get()) memento.SaveScore(ui->GetCurrentScore());
    memento.SaveStageInfo();
}

void Stage::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveGame();
}

void Stage::SetMergeIndex(int value) {
    if (value == _mergeIndex) return;
    // Wrapped after the comparison above, so a 10 arriving while the index is already 1 still
    // plays the sound again.
    if (value > 9) value = 1;
    _mergeIndex = value;
    if (auto* sound = services::SoundManager::instance.get())
        sound->Play("ComboHit" + std::to_string(value), 1.0f);
}

void Stage::SetWallColor(const glm::vec4& color) {
    for (const auto& wall : _data.walls) {
        if (!wall) continue;
        if (auto* mesh = wall->GetComponent<engine::MeshRenderer>()) mesh->color = color;
    }
}

glm::vec4 Stage::WallColor() const {
    // SetWallColor paints all walls alike, so the first one speaks for them. White stands in when
    // it is missing or has no renderer.
    if (_data.walls.empty() || !_data.walls.front()) return glm::vec4(1.0f);
    auto* mesh = _data.walls.front()->GetComponent<engine::MeshRenderer>();
    return mesh ? mesh->color : glm::vec4(1.0f);
}

void Stage::SetBackgroundColor(const glm::vec4& color) {
    if (auto* camera = world().FindObjectOfType<engine::Camera>()) camera->backgroundColor = color;
}

glm::vec4 Stage::BackgroundColor() const {
    auto* camera = world().FindObjectOfType<engine::Camera>();
    // White without a camera, the same value a Memento starts with.
    return camera ? camera->backgroundColor : glm::vec4(1.0f);
}

void Stage::Describe(nlohmann::ordered_json& state) const {
    state["number"] = number;
    state["mergeIndex"] = _mergeIndex;
    state["deals"] = _deals;
    state["isCollision"] = isCollision;
    // Counts only entries whose cube still exists, so it can be lower than the size of the list
    // between sweeps.
    int registered = 0;
    for (const auto& e : _cubeItems)
        registered += e ? 1 : 0;
    state["registeredCubes"] = registered;
}

}  // namespace cubegame
