/*
 * Writes the text first, then whatever Graphic reports about itself.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::Describe(nlohmann::ordered_json& state) const {
    state["text"] = text;
    Graphic::Describe(state);
}

}  // namespace engine
