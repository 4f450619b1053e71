/*
 * Turns anchors, pivot, position and scale into an offset and scale per object, built from the
 * root canvas down. SpaceOf climbs the parents recursively and ChildSpace adds one level on the
 * way back; nothing is cached, so each call reflects the current transforms.
 */
#include "engine/ui/UiSpace.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 UiSpace::ToLocal(glm::vec2 screen) const {
    // A zero scale counts as 1 to avoid dividing by zero.
    const glm::vec2 s{scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
    return (screen - origin) / s;
}

Rect UiSpace::screenRect() const {
    const glm::vec2 a = ToScreen(rect.min);
    const glm::vec2 b = ToScreen(rect.max());
    // A negative scale swaps the corners, so sort them to keep the size positive.
    const glm::vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

UiSpace ChildSpace(const UiSpace& parent, const SceneObject& child) {
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    // With a parent 800 wide, anchors 0 to 1 and sizeDelta -20, the width is 780.
    const glm::vec2 size = parent.rect.size * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 anchorPoint =
        parent.rect.min + parent.rect.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec3& p = child.transform().localPosition();
    const glm::vec3& s = child.transform().localScale();
    UiSpace out;
    out.origin = parent.ToScreen(anchorPoint + glm::vec2(p.x, p.y));
    out.scale = parent.scale * glm::vec2(s.x, s.y);
    out.rect = {-pivot * size, size};
    return out;
}

UiSpace SpaceOf(const SceneObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    // A nested canvas does not end the climb; it is placed like an ordinary child.
    if (canvas && canvas->isRootCanvas()) return canvas->canvasSpace();
    const Transform* parent = object.transform().parent();
    if (!parent) {
        UiSpace root;
        root.rect = {};
        return ChildSpace(root, object);
    }
    return ChildSpace(SpaceOf(parent->gameObject()), object);
}

}  // namespace engine
