/*
 * Adds the sprite name to the graphic's description unless it is empty.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace engine {

void Image::Describe(nlohmann::ordered_json& state) const {
    Graphic::Describe(state);
    if (!sprite.empty()) state["sprite"] = sprite;
}

}  // namespace engine
