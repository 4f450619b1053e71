#pragma once
// Renders text to a picture: each line is laid out into runs (TextLayout), each run shaped by
// SDL_ttf with its script and direction set on its font, and the runs set side by side on a shared
// baseline. It measures lines the same way, so that a layout made from its measures (TextFitter)
// is exactly what it draws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/TextImage.h"
#include "engine/desktop/TextLayout.h"

namespace engine::desktop {

class FontLibrary;

struct LineMetrics {
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int skip = 0;  // from one baseline to the next
};

// One line of a laid-out block, in logical order, with its paragraph's direction.
struct TextLine {
    std::u32string text;
    BaseDirection direction = BaseDirection::Auto;
};

class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts) : _fonts(&fonts) {}
    // Lines broken at '\n' only. alignX places shorter lines within the widest: 0 left, 0.5
    // centred, 1 right.
    TextImage Render(std::string_view utf8, int pixelSize, float alignX = 0.0f);
    TextImage Render(const std::vector<TextLine>& lines, int pixelSize, float alignX = 0.0f);
    // The size of one line (no '\n' in it).
    LineMetrics Measure(std::u32string_view line, int pixelSize,
                        BaseDirection direction = BaseDirection::Auto);
    // The height of a block of that many lines of those metrics.
    static int BlockHeight(const std::vector<LineMetrics>& lines);
    FontLibrary& fonts() const { return *_fonts; }

private:
    FontLibrary* _fonts;
};

}  // namespace engine::desktop
