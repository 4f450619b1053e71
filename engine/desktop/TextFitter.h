#pragma once
// TextFitter: lays a text out in a box. With wrapping, each paragraph (the text between '\n') is
// broken into lines at the places the Unicode line-breaking rules allow (LineBreaker), as many
// words on a line as its width takes; a word wider than the box is cut between two characters,
// and that counts as not fitting. With best fit, the largest size from the widget's own down to
// its smallest at which the lines fit the box is taken, found by halving the range (the lines of
// a smaller size are never wider). Measures come from the rasterizer that draws the text, so a
// block that fits here fits on the screen.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/desktop/LineBreaker.h"
#include "engine/desktop/TextRasterizer.h"

namespace engine {
class Text;
struct UiSpace;
}  // namespace engine

namespace engine::desktop {

struct TextBox {
    glm::ivec2 size{0};  // pixels; a side of 0 or less bounds nothing
    int pixelSize = 14;
    int minPixelSize = 14;  // below pixelSize: best fit may shrink the text down to it
    bool wrap = false;
};

struct TextBlock {
    int pixelSize = 0;
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    bool wordCut = false;  // a word wider than the box was cut between characters
    bool fits = true;      // inside the box, no word cut
};

class TextFitter {
public:
    TextFitter(TextRasterizer& rasterizer, std::string_view language);

    TextBlock Fit(std::string_view utf8, const TextBox& box);

private:
    struct Paragraph {
        std::u32string text;
        BaseDirection direction;
    };
    TextBlock LayOut(const std::vector<Paragraph>& paragraphs, int pixelSize, const TextBox& box);
    // Appends the lines of one paragraph at most maxWidth wide (but for a cut word's last piece).
    void Wrap(const Paragraph& paragraph, int pixelSize, int maxWidth, TextBlock& block,
              std::vector<LineMetrics>& metrics);
    int Width(std::u32string_view line, int pixelSize, BaseDirection direction);

    TextRasterizer* _rasterizer;
    LineBreaker _breaker;
};

// The box of a text widget: its rectangle on the screen, and its sizes from canvas units to
// pixels, as the renderer draws it.
TextBox TextBoxFor(const Text& text, const UiSpace& space);

}  // namespace engine::desktop
