/*
 * Turns a press of mouse button 0 into a point on the plane y = groundY, then passes it to the
 * marker and to each unit that still exists. Describe reports the count and the last point.
 */
#include "app/scenes/LabClicks.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

namespace app {

void LabClicks::Update() {
    const engine::Input* input = world().FindService<engine::Input>();
    const engine::RenderScene* scene = world().FindService<engine::RenderScene>();
    if (!input || !scene || !input->GetMouseButtonDown(0)) return;
    const engine::Camera* camera = scene->mainCamera();
    if (!camera) return;
    const engine::Ray ray =
        camera->ScreenPointToRay(input->mousePosition(), glm::vec2(input->screenSize()));
    if (std::abs(ray.direction.y) < 1e-6f) return;  // a view along the ground meets it nowhere
    // Solves origin.y + t * direction.y = groundY: from y = 30 looking straight down, t = (0 - 30)
    // / -1 = 30. A negative t puts the ground behind the ray, and the press isn't counted.
    const float t = (groundY - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return;
    _lastTarget = ray.origin + ray.direction * t;
    ++_clicks;
    if (engine::SceneObject* m = marker.get()) m->transform().SetPosition(_lastTarget);
    for (const auto& ref : units) {
        if (auto* unit = ref.get()) {
            unit->TargetPosition = _lastTarget;
            unit->FindPath();
        }
    }
}

void LabClicks::Describe(nlohmann::ordered_json& state) const {
    state["clicks"] = _clicks;
    state["lastTarget"] = {_lastTarget.x, _lastTarget.y, _lastTarget.z};
}

}  // namespace app
