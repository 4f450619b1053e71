/*
 * Derives each rectangle from the parent's rectangle, the anchors and sizeDelta, so a size query
 * climbs the tree until a root canvas or a parent without a rectangle ends it. Nothing is cached,
 * so a changed parent shows at the next call. The anchored position is the transform's local x and
 * y.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec3& p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(glm::vec2 sizeDeltaToParent) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = sizeDeltaToParent;
    SetAnchoredPosition(glm::vec2(0.0f));
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    if (const auto* rt = parent->gameObject().GetComponent<RectTransform>()) return rt->rect();
    return SpaceOf(parent->gameObject()).rect;
}

Rect RectTransform::rect() const {
    // In a parent 300 wide, anchors 0 and 1 with sizeDelta -20 give 280; equal anchors leave
    // sizeDelta alone as the size.
    const glm::vec2 size = ParentRect().size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    // Solves the formula in rect() for sizeDelta, leaving the anchors as they are.
    sizeDelta[axis] = size - parent.size[axis] * (anchorMax[axis] - anchorMin[axis]);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // The climb goes on after a match, so the outermost canvas wins.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace engine
