/*
 * Drives the UI from a script by queueing pointer events on Input, which leaves their effect to
 * the normal routing. ScriptClick checks the widget's own state first, then brings the layouts up
 * to date and asks UiSystem whether a click at the centre would reach it; nothing is queued until
 * those checks pass. PointerSwipe keeps its progress between frames and queues at most one event
 * per Step, or press and release together when its duration is zero.
 */
#include "engine/ui/ScriptPointer.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::string Fail(std::string_view path, std::string_view why) {
    return "click " + std::string(path) + ": " + std::string(why);
}

std::string At(glm::vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " at (%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return buf;
}

}  // namespace

// A missing object gives (0, 0), which a caller can't tell from a real centre there.
glm::vec2 WidgetScreenCenter(World& world, std::string_view path) {
    if (auto* ui = world.FindService<UiSystem>()) ui->RebuildLayouts();
    const SceneObject* obj = world.FindByPath(path);
    if (!obj) return glm::vec2(0.0f);
    return SpaceOf(*obj).screenRect().center();
}

std::string ScriptClick(World& world, std::string_view path) {
    Input* input = world.FindService<Input>();
    UiSystem* ui = world.FindService<UiSystem>();
    if (!input || !ui) return Fail(path, "this world has no UI (no Input or UiSystem service)");
    SceneObject* obj = world.FindByPath(path);
    if (!obj || obj->IsDestroyed()) return Fail(path, "no object at this path");
    // A button wins over a toggle on the same object. The cast is needed because interactable
    // belongs to each widget type, not to Component.
    const Component* widget = obj->GetComponent<Button>();
    bool interactable = widget && static_cast<const Button*>(widget)->interactable;
    if (!widget) {
        widget = obj->GetComponent<Toggle>();
        interactable = widget && static_cast<const Toggle*>(widget)->interactable;
    }
    if (!widget) return Fail(path, "the object has no button or toggle");
    if (!obj->activeInHierarchy()) return Fail(path, "the widget is hidden (inactive)");
    if (!widget->enabled()) return Fail(path, "its " + widget->TypeName() + " is switched off");
    if (!interactable) return Fail(path, "the widget is not interactable");
    const auto* rt = obj->GetComponent<RectTransform>();
    if (!rt || !rt->rootCanvas()) return Fail(path, "the widget is on no canvas");

    // Rectangles may be stale if the script has just changed the scene, so lay out before
    // measuring.
    ui->RebuildLayouts();
    const Rect screenRect = SpaceOf(*obj).screenRect();
    const glm::vec2 center = screenRect.center();
    const glm::vec2 screen(input->screenSize());
    if (center.x < 0.0f || center.y < 0.0f || center.x > screen.x || center.y > screen.y) {
        return Fail(path, "the widget's centre lies off the screen" + At(center));
    }
    // Comparing with obj itself means that a child graphic passes as long as its press resolves to
    // this widget.
    if (ui->ClickTargetAt(center) != obj) {
        const SceneObject* hit = ui->Raycast(center);
        if (!hit) return Fail(path, "nothing at its centre takes the pointer" + At(center));
        return Fail(path, "the widget is covered by " + hit->Path() + At(center));
    }
    input->QueuePointerDown(center);
    input->QueuePointerUp(center);
    return {};
}

PointerSwipe::PointerSwipe(glm::vec2 from, glm::vec2 to, float seconds)
    : _from(from), _to(to), _seconds(seconds > 0.0f ? seconds : 0.0f) {}

void PointerSwipe::Step(Input& input, float deltaTime) {
    if (_done) return;
    if (!_pressed) {
        _pressed = true;
        input.QueuePointerDown(_from);
        // Time starts counting at the next step, so the press frame's deltaTime is not part of the
        // swipe.
        if (_seconds > 0.0f) return;
    } else {
        _elapsed += deltaTime;
    }
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    // With 0.1 seconds and 0.05 steps: press, move to halfway, release.
    if (_elapsed + 1e-6f >= _seconds) {
        input.QueuePointerUp(_to);
        _done = true;
        return;
    }
    input.QueuePointerMove(_from + (_to - _from) * (_elapsed / _seconds));
}

}  // namespace engine
