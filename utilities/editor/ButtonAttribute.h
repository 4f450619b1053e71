#pragma once
// ButtonAttribute: marks a method to be offered as a button in the editor. Editor tooling reads
// it; nothing in the game does.
#include <string>
#include <utility>

#include "utilities/editor/ButtonWorkType.h"

namespace Tavrin::Utilities {

struct ButtonAttribute {
    ButtonAttribute() = default;
    explicit ButtonAttribute(std::string buttonName, ButtonWorkType workMode = ButtonWorkType::Both)
        : ButtonName(std::move(buttonName)), WorkMode(workMode) {}

    std::string ButtonName;
    ButtonWorkType WorkMode = ButtonWorkType::Both;
};

}  // namespace Tavrin::Utilities
