/*
 * Looks up the rectangle on the graphic's own object and reports the colour as four numbers along
 * with the enabled state.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

void Graphic::Describe(nlohmann::ordered_json& state) const {
    state["color"] = {color.r, color.g, color.b, color.a};
    state["enabled"] = enabled();
}

}  // namespace engine
