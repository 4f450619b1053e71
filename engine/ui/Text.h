#pragma once
// Text: a line or block of text drawn in its rectangle. By default it wraps onto as many lines as
// its rectangle's width needs (at the places the language allows a line to break) and, when the
// lines do not fit the rectangle at fontSize, shrinks to the largest size that fits, down to
// resizeTextMinSize; text that fits nowhere is drawn at that smallest size and squeezed into the
// rectangle, never spilled over its neighbours. Sizes are canvas units.
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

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
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    bool resizeTextForBestFit = true;
    int resizeTextMinSize = 10;

    void Describe(nlohmann::ordered_json& state) const override;
};

}  // namespace engine
