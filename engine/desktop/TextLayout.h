#pragma once
// Splits a line of text into runs the shaper can take whole: one bidi level, one script and one
// font each, in visual order (left to right on the screen). SDL_ttf shapes with HarfBuzz but runs
// no bidi algorithm, so FriBidi resolves the levels here; each run keeps its characters in logical
// order and is shaped with its own direction.
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/Script.h"

namespace engine::desktop {

class FontLibrary;

struct TextRun {
    std::size_t begin = 0;   // into the line, logical order
    std::size_t length = 0;  // code points
    int level = 0;           // bidi embedding level; odd is right to left
    Script script = Script::Common;
    int face = -1;
    bool rtl() const { return (level & 1) != 0; }
};

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// The paragraphs of a text: what stands between its '\n's (an empty text is one empty paragraph).
std::vector<std::u32string> SplitParagraphs(std::u32string_view text);

// The direction of a paragraph: from its first strong character, or given.
enum class BaseDirection { Auto, LeftToRight, RightToLeft };

// The direction the first strong character of the paragraph gives (left to right without one).
BaseDirection ParagraphDirection(std::u32string_view paragraph);

// Runs of one line (no line breaks in it), in visual order. A line cut from a longer paragraph
// takes the paragraph's direction, so that a line that starts with a number still reads as the
// rest of its paragraph does.
std::vector<TextRun> LayoutLine(std::u32string_view line, FontLibrary& fonts,
                                BaseDirection direction = BaseDirection::Auto);

}  // namespace engine::desktop
