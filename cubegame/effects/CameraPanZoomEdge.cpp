/*
 * Moves one local position through two limits in turn: PanAndZoom shifts it and clamps it to the
 * panning ranges, then KeepInBounds reads the position and size back and clamps again by what the
 * view covers. The order matters, because the second clamp depends on the zoom just set. The
 * extents are recorded before that clamp, so Describe reports the view as it stood before being
 * pushed back.
 */
#include "cubegame/effects/CameraPanZoomEdge.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace cubegame {

namespace {
// Clamp that survives a range turned inside out: the middle of it.
float ClampInto(float value, float lo, float hi) {
    // std::clamp is undefined when lo exceeds hi, so that case is answered first: edges -20 and 20
    // with a half width of 25 give lo 5 and hi -5, and the result is 0.
    if (lo > hi) return (lo + hi) * 0.5f;
    return std::clamp(value, lo, hi);
}
}  // namespace

void CameraPanZoomEdge::Awake() {
    camera = gameObject().GetComponent<engine::Camera>();
}

void CameraPanZoomEdge::Update() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    if (ShouldMove) PanAndZoom(*cam, world().time().deltaTime);
    KeepInBounds(*cam);
}

void CameraPanZoomEdge::PanAndZoom(engine::Camera& cam, float dt) {
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input) return;
    glm::vec3 p = transform().localPosition();
    const glm::vec2 pointer = input->mousePosition();
    const glm::vec2 screen(input->screenSize());
    const float step = PanSpeed * dt;
    if (input->GetKey(engine::Key::W) || pointer.y >= screen.y - ScreenPadding) p.y += step;
    if (input->GetKey(engine::Key::S) || pointer.y <= ScreenPadding) p.y -= step;
    if (input->GetKey(engine::Key::D) || pointer.x >= screen.x - ScreenPadding) p.x += step;
    if (input->GetKey(engine::Key::A) || pointer.x <= ScreenPadding) p.x -= step;
    p.x = ClampInto(p.x, MinMaxX.x, MinMaxX.y);
    p.y = ClampInto(p.y, MinMaxZ.x, MinMaxZ.y);
    // A positive wheel value shrinks the size: 0.1 on the axis with ScrollSpeed 1 and dt 0.02
    // takes 0.2 off it.
    const float size =
        cam.orthographicSize + dt * (input->scrollWheelAxis() * ScrollSpeed * -100.0f);
    cam.orthographicSize = ClampInto(size, MinMaxY.x, MinMaxY.y);
    transform().SetLocalPosition(p);
}

void CameraPanZoomEdge::KeepInBounds(engine::Camera& cam) {
    glm::vec3 p = transform().localPosition();
    const float s = cam.orthographicSize;
    const float halfWidth = s * cam.aspect();
    leftExtent = p.x - halfWidth;
    rightExtent = p.x + halfWidth;
    topExtent = p.y + s;
    bottomExtent = p.y - s;
    p.x = ClampInto(p.x, MinMaxExtentsX.x + halfWidth, MinMaxExtentsX.y - halfWidth);
    p.y = ClampInto(p.y, MinMaxExtentsY.x + s, MinMaxExtentsY.y - s);
    transform().SetLocalPosition(p);
}

void CameraPanZoomEdge::Describe(nlohmann::ordered_json& state) const {
    state["shouldMove"] = ShouldMove;
    state["extents"] = {leftExtent, rightExtent, bottomExtent, topExtent};
}

}  // namespace cubegame
