#pragma once
// Where a rectangle transform's local space lies on the screen: local points (origin at the pivot,
// canvas units) map to pixels by an offset and a per-axis scale. Layout and the pointer ignore
// rotation, so this is all a hit test or a drag needs; the renderer turns an image that its
// transform turns (about the pivot, seen straight on), which effects use.
#include <glm/vec2.hpp>

#include "engine/ui/UiTypes.h"

namespace engine {

class SceneObject;

struct UiSpace {
    glm::vec2 origin{0.0f};  // screen position of the local origin (the pivot)
    glm::vec2 scale{1.0f};   // pixels per local unit
    Rect rect;               // the object's own rectangle in local units

    glm::vec2 ToScreen(glm::vec2 local) const { return origin + scale * local; }
    glm::vec2 ToLocal(glm::vec2 screen) const;
    Rect screenRect() const;
};

// The space of a child, from its parent's space and its own placement (its RectTransform, or a
// rectangle that fills the parent when it has none).
UiSpace ChildSpace(const UiSpace& parent, const SceneObject& child);
// The space of any object, from its root canvas down (a root without a canvas counts as a canvas
// of zero size at the screen's origin).
UiSpace SpaceOf(const SceneObject& object);

}  // namespace engine
