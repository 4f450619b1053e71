/*
 * Watches for cubes crossing a trigger volume and opens the end panel when one that counts as
 * settled enters or leaves it. IsSettled decides this for both trigger handlers from the cube's
 * type, aim marker and trail, which the input and contact code change as a shot proceeds. End is a
 * separate test by depth, and _isShow keeps it from firing again until DestroyTriggerCube or
 * SetInit clears it.
 */
#include "cubegame/EndLine.h"

#include <nlohmann/json.hpp>

#include "cubegame/CubeItem.h"
#include "cubegame/Stage.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

namespace cubegame {

void EndLine::Awake() {
    instance = engine::Ref<EndLine>(*this);
}

void EndLine::OnDestroy() {
    // Only the current holder clears the pointer, so an EndLine that has registered itself since
    // stays reachable.
    if (instance.get() == this) instance.reset();
}

bool EndLine::IsSettled(const CubeItem& cube) {
    if (cube.cubeType() != CubeType::NONE) return false;
    const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
    if (aim && aim->activeSelf()) return false;
    const engine::TrailRenderer* trail = cube.trailRenderer.get();
    return !(trail && trail->enabled());
}

void EndLine::ShowEndPanel() {
    engine::SceneObject* canvas = world().FindObject("Canvas");
    if (!canvas) return;
    if (engine::SceneObject* panel = canvas->Find("EndPanel")) panel->SetActive(true);
}

void EndLine::OnTriggerEnter(engine::Collider& other) {
    const auto* cube = other.gameObject().GetComponent<CubeItem>();
    if (cube && IsSettled(*cube)) ShowEndPanel();
}

void EndLine::OnTriggerExit(engine::Collider& other) {
    auto* cube = other.gameObject().GetComponent<CubeItem>();
    if (!cube) return;
    if (IsSettled(*cube)) {
        ShowEndPanel();
    } else if (cube->cubeType() == CubeType::SHOOT) {
        // The cube loses its SHOOT mark here, but a trail that is still enabled keeps it
        // unsettled.
        cube->SetCubeType(CubeType::NONE);
    }
}

void EndLine::End() {
    if (_isShow) return;
    bool found = false;
    world().ForEachObjectOfType<CubeItem>([&](CubeItem& cube) {
        if (found) return;
        if (cube.transform().localPosition().z < -4.5f && cube.cubeType() != CubeType::SHOOT)
            found = true;
    });
    if (!found) return;
    ShowEndPanel();
    _isShow = true;
}

void EndLine::DestroyTriggerCube() {
    _isShow = false;
    Stage* stage = world().FindObjectOfType<Stage>();
    if (!stage) return;
    const int h = stage->number;
    world().ForEachObjectOfType<CubeItem>([&](CubeItem& cube) {
        const int n = cube._cubeAttribute.number;
        // The cube waiting on the line goes whatever its number: the new shooting cube takes its
        // place, and two would wait there.
        const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
        const bool waiting = aim && aim->activeSelf();
        // With h at 64, idle cubes numbered 64 and 32 stay, while 16 or 128 go.
        if (waiting || cube.cubeType() == CubeType::SHOOT || (n != h && n != h / 2))
            world().Destroy(cube.gameObject());
    });
    // Comes after the sweep, whose condition a new shooting cube would match.
    stage->InstantiateShootCube();
}

void EndLine::Describe(nlohmann::ordered_json& state) const {
    state["isShow"] = _isShow;
}

}  // namespace cubegame
