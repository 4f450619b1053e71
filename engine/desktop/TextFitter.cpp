/*
 * Breaks text into lines for a box and picks the largest pixel size at which they fit. Fit decodes
 * and splits the text once, then calls LayOut for each size it tries; LayOut wraps or copies every
 * paragraph, measures the lines and judges the result against the box. TextBoxFor prepares the
 * input, turning a UI text's rectangle and font sizes into pixels.
 */
#include "engine/desktop/TextFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "engine/ui/UiSpace.h"

namespace engine::desktop {

namespace {

// Besides the blank and tab, this takes in the no-break space, the ideographic space and the range
// U+2000 to U+200B, which ends with the zero-width space.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0 || (c >= 0x2000 && c <= 0x200B);
}

// Spaces at the end of a line take no room: the line ends where its last word does.
std::u32string_view TrimEnd(std::u32string_view s) {
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

TextFitter::TextFitter(TextRasterizer& rasterizer, std::string_view language)
    : _rasterizer(&rasterizer), _breaker(language) {}

int TextFitter::Width(std::u32string_view line, int pixelSize, BaseDirection direction) {
    return _rasterizer->Measure(TrimEnd(line), pixelSize, direction).width;
}

// Adds one entry to metrics for each line it adds to the block, so LayOut can work out width and
// height from metrics alone.
void TextFitter::Wrap(const Paragraph& p, int px, int maxWidth, TextBlock& block,
                      std::vector<LineMetrics>& metrics) {
    const std::u32string_view text = p.text;
    auto emit = [&](std::size_t begin, std::size_t end) {
        const std::u32string_view line = TrimEnd(text.substr(begin, end - begin));
        block.lines.push_back({std::u32string(line), p.direction});
        metrics.push_back(_rasterizer->Measure(line, px, p.direction));
    };
    // A paragraph that fits whole needs no search for break places.
    if (Width(text, px, p.direction) <= maxWidth) {
        emit(0, text.size());
        return;
    }
    std::vector<std::size_t> ends = _breaker.Opportunities(text);
    // The paragraph's end counts as a break too, so the last piece has somewhere to stop.
    ends.push_back(text.size());
    std::size_t start = 0;
    std::size_t next = 0;  // the first end after start
    while (start < text.size()) {
        // Skips ends already passed, including a duplicate of the last one, so each line takes at
        // least one character.
        while (next < ends.size() && ends[next] <= start)
            ++next;
        // The furthest end whose line still fits.
        std::size_t fit = 0;
        for (std::size_t k = next; k < ends.size(); ++k) {
            // Stops at the first end that is too wide, as later ends only add text.
            if (Width(text.substr(start, ends[k] - start), px, p.direction) > maxWidth) break;
            fit = ends[k];
        }
        // Zero can stand for "none found" because every end tried lies beyond start.
        if (fit == 0) {
            // The first word alone is too wide: cut it after as many characters as fit (one at
            // least), where a character ends.
            const std::size_t wordEnd = ends[next];
            const std::u32string_view word = text.substr(start, wordEnd - start);
            const std::vector<std::size_t> chars = _breaker.CharacterBoundaries(word);
            // This stands if no tested prefix is too wide. Otherwise, with boundaries 1, 2, 3, 4
            // and the third prefix too wide, the cut falls at 2; if even the first is too wide it
            // is still taken, or the loop would never advance.
            std::size_t cut = chars.empty() ? word.size() : chars.back();
            for (std::size_t k = 0; k < chars.size(); ++k) {
                if (Width(word.substr(0, chars[k]), px, p.direction) > maxWidth) {
                    cut = k == 0 ? chars[0] : chars[k - 1];
                    break;
                }
            }
            // A cut word makes the block count as not fitting, which sends Fit on to smaller
            // sizes.
            if (cut < word.size()) block.wordCut = true;
            fit = start + cut;
        }
        emit(start, fit);
        start = fit;
    }
}

TextBlock TextFitter::LayOut(const std::vector<Paragraph>& paragraphs, int px, const TextBox& box) {
    TextBlock block;
    block.pixelSize = px;
    std::vector<LineMetrics> metrics;
    for (const Paragraph& p : paragraphs) {
        if (box.wrap && box.size.x > 0 && !p.text.empty()) {
            Wrap(p, px, box.size.x, block, metrics);
        } else {
            block.lines.push_back({p.text, p.direction});
            // Trailing spaces stay in the stored line but are left out of its measured width.
            metrics.push_back(_rasterizer->Measure(TrimEnd(p.text), px, p.direction));
        }
    }
    for (const LineMetrics& m : metrics)
        block.width = std::max(block.width, m.width);
    block.height = TextRasterizer::BlockHeight(metrics);
    // A box side of zero or less sets no limit in that direction.
    block.fits = !block.wordCut && (box.size.x <= 0 || block.width <= box.size.x) &&
                 (box.size.y <= 0 || block.height <= box.size.y);
    return block;
}

TextBlock TextFitter::Fit(std::string_view utf8, const TextBox& box) {
    std::vector<Paragraph> paragraphs;
    for (std::u32string& paragraph : SplitParagraphs(DecodeUtf8(utf8))) {
        const BaseDirection direction = ParagraphDirection(paragraph);
        paragraphs.push_back({std::move(paragraph), direction});
    }
    const int largest = std::max(box.pixelSize, 1);
    // Keeps the range valid: a minimum of 0 becomes 1, and one above the largest size becomes the
    // largest.
    const int smallest = std::clamp(box.minPixelSize, 1, largest);
    TextBlock best = LayOut(paragraphs, largest, box);
    // The wanted size is tried first, so text that fits costs a single layout.
    if (best.fits || smallest == largest) return best;
    TextBlock low = LayOut(paragraphs, smallest, box);
    if (!low.fits) return low;  // too much text even at the smallest size: say so, drawn small
    // low fits and `high` does not; halve the sizes between them.
    int lo = smallest, hi = largest;
    best = std::move(low);
    // Each round keeps lo fitting and hi not fitting, and best is the layout at lo. From 10 and
    // 20, if 15 fits, 17 does not and 16 does, lo ends at 16 and hi at 17, and the layout at 16 is
    // returned.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        TextBlock b = LayOut(paragraphs, mid, box);
        if (b.fits) {
            lo = mid;
            best = std::move(b);
        } else {
            hi = mid;
        }
    }
    return best;
}

TextBox TextBoxFor(const Text& text, const UiSpace& space) {
    const Rect screen = space.screenRect();
    // The sign of the scale only tells which way the axis runs; sizes need its magnitude.
    const float unitsToPixels = std::abs(space.scale.y);
    // Rounds to whole pixels and never below 1: 14 units at a scale of 1.5 give 21, and 1 unit at
    // 0.2 still gives 1.
    auto pixels = [&](int units) {
        return std::max(1,
                        static_cast<int>(std::lround(static_cast<float>(units) * unitsToPixels)));
    };
    TextBox box;
    // A pixel of slack: the rectangle's edges fall between pixels.
    box.size = {static_cast<int>(std::floor(screen.width() + 0.5f)),
                static_cast<int>(std::floor(screen.height() + 0.5f))};
    box.pixelSize = pixels(text.fontSize);
    // Without best fit both sizes are equal, so Fit returns after one layout; with it, the minimum
    // is held at or below the wanted size.
    box.minPixelSize = text.resizeTextForBestFit
                           ? std::min(box.pixelSize, pixels(text.resizeTextMinSize))
                           : box.pixelSize;
    box.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    return box;
}

}  // namespace engine::desktop
