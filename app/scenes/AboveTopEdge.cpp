/*
 * Sets the widget's vertical anchored position from its parent's current height, leaving x as it
 * is. It does nothing when there is no parent or either RectTransform is missing.
 */
#include "app/scenes/AboveTopEdge.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

void AboveTopEdge::Place() {
    const engine::Transform* parent = transform().parent();
    const auto* parentRect =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (!parentRect || !own) return;
    const float top = parentRect->size().y + _margin;
    // Writes only when the value differs: with a parent height of 960 and a margin of 20, y is set
    // to 980 once and then left alone.
    if (own->anchoredPosition().y != top)
        own->SetAnchoredPosition({own->anchoredPosition().x, top});
}

}  // namespace app
