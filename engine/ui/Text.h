#pragma once
// Text: a line or block of text drawn in its rectangle.
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct TextOutline {
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 distance{1.0f, -1.0f};
};

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::optional<TextOutline> outline;

    void Describe(nlohmann::ordered_json& state) const override;
};

}  // namespace engine
