#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle. Anchors are fractions
// of the parent's rectangle, the pivot a fraction of the object's own; the object's size is the
// anchors' span of the parent plus sizeDelta. The anchored position (the pivot's offset from the
// anchor point, canvas units) is the object's Transform local position, so tweens and code that
// move a UI object's local position move its rectangle, and a parent that resizes carries its
// anchored children with it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Anchors at one point with that size and position: the common way a scene places a widget.
    void Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size);
    // Anchors spanning the whole parent, inset by sizeDelta (0: same size as the parent).
    void Stretch(glm::vec2 sizeDeltaToParent = glm::vec2(0.0f));

    // Own rectangle in local units, origin at the pivot.
    virtual Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // Sets sizeDelta so that the size along that axis (0 x, 1 y) becomes size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    UiSpace space() const { return SpaceOf(gameObject()); }
    Rect screenRect() const { return space().screenRect(); }
    glm::vec2 ScreenToLocal(glm::vec2 screen) const { return space().ToLocal(screen); }
    // The canvas at the root of this object's chain, or null.
    Canvas* rootCanvas() const;

protected:
    Rect ParentRect() const;
};

}  // namespace engine
