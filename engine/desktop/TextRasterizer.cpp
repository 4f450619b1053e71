/*
 * Draws lines of text into one RGBA picture, and measures them by the same steps. Measure and
 * Render both take the runs from LayoutLine, open a font for each and fold its metrics into the
 * line's. Render needs two passes, since the picture's size is known only when every line has been
 * laid out: the first renders the runs to surfaces, the second copies these into the picture and
 * frees them.
 */
#include "engine/desktop/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/desktop/FontLibrary.h"

namespace engine::desktop {

namespace {

// One rendered run. The surface is a raw pointer that Render's second pass must free; the ascent
// is that of the run's own font, needed to set it on the line's baseline.
struct Piece {
    SDL_Surface* surface;
    int ascent;
};

struct Line {
    std::vector<Piece> pieces;
    LineMetrics metrics;
};

// The font of a run, set for its direction and script; null when the face cannot be opened.
TTF_Font* RunFont(FontLibrary& fonts, const TextRun& run, int pixelSize) {
    TTF_Font* font = fonts.Open(run.face, pixelSize);
    if (!font) return nullptr;
    // Direction and script are state of the font object and stay until set again, so they are set
    // for each run before it is measured or drawn.
    TTF_SetFontDirection(font, run.rtl() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptCode(run.script));
    return font;
}

void AddFontMetrics(LineMetrics& m, TTF_Font* font) {
    m.ascent = std::max(m.ascent, TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative number; here it is kept as a positive depth below
    // the baseline.
    m.descent = std::max(m.descent, -TTF_FontDescent(font));
    m.skip = std::max(m.skip, TTF_FontLineSkip(font));
}

// An empty line still takes a line's height.
void EmptyLineMetrics(FontLibrary& fonts, LineMetrics& m, int pixelSize) {
    // A skip other than 0 means a run has already given its metrics. A line whose fonts all failed
    // to open also passes and takes the height of face 0.
    if (m.skip != 0) return;
    if (TTF_Font* font = fonts.Open(0, pixelSize)) AddFontMetrics(m, font);
}

}  // namespace

LineMetrics TextRasterizer::Measure(std::u32string_view line, int pixelSize,
                                    BaseDirection direction) {
    LineMetrics m;
    // The same clamp as in Render, so a size out of range is measured as it is drawn.
    pixelSize = std::clamp(pixelSize, 4, 512);
    for (const TextRun& run : LayoutLine(line, *_fonts, direction)) {
        TTF_Font* font = RunFont(*_fonts, run, pixelSize);
        if (!font) continue;
        AddFontMetrics(m, font);
        const std::string piece = EncodeUtf8(line.substr(run.begin, run.length));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0) m.width += w;
    }
    EmptyLineMetrics(*_fonts, m, pixelSize);
    return m;
}

// The last line has no next baseline, so it takes its ascent plus descent where that is more than
// its skip. Two lines of skip 20, ascent 16 and descent 6 give 20 + 22 = 42; no lines give 0.
int TextRasterizer::BlockHeight(const std::vector<LineMetrics>& lines) {
    int height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        height += i + 1 < lines.size()
                      ? lines[i].skip
                      : std::max(lines[i].skip, lines[i].ascent + lines[i].descent);
    return height;
}

TextImage TextRasterizer::Render(std::string_view utf8, int pixelSize, float alignX) {
    std::vector<TextLine> lines;
    for (std::u32string& paragraph : SplitParagraphs(DecodeUtf8(utf8)))
        lines.push_back({std::move(paragraph), BaseDirection::Auto});
    return Render(lines, pixelSize, alignX);
}

TextImage TextRasterizer::Render(const std::vector<TextLine>& textLines, int pixelSize,
                                 float alignX) {
    TextImage image;
    pixelSize = std::clamp(pixelSize, 4, 512);
    std::vector<Line> lines;
    for (const TextLine& textLine : textLines) {
        const std::u32string_view lineText = textLine.text;
        Line line;
        for (const TextRun& run : LayoutLine(lineText, *_fonts, textLine.direction)) {
            TTF_Font* font = RunFont(*_fonts, run, pixelSize);
            if (!font) continue;
            for (std::size_t i = 0; i < run.length; ++i)
                if (!_fonts->Covers(run.face, lineText[run.begin + i])) ++image.missingGlyphs;
            const std::string piece = EncodeUtf8(lineText.substr(run.begin, run.length));
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
            // Added before the surface is checked, so a run that gives no picture still counts for
            // the line's height.
            AddFontMetrics(line.metrics, font);
            if (!s) continue;
            line.pieces.push_back({s, TTF_FontAscent(font)});
            line.metrics.width += s->w;
        }
        EmptyLineMetrics(*_fonts, line.metrics, pixelSize);
        lines.push_back(std::move(line));
    }

    std::vector<LineMetrics> metrics;
    for (const Line& line : lines) {
        image.width = std::max(image.width, line.metrics.width);
        metrics.push_back(line.metrics);
    }
    image.height = BlockHeight(metrics);
    image.width = std::max(image.width, 1);
    image.height = std::max(image.height, 1);
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);

    int top = 0;
    for (Line& line : lines) {
        int x = static_cast<int>(static_cast<float>(image.width - line.metrics.width) * alignX);
        for (Piece& piece : line.pieces) {
            // On a little-endian machine this format lies in memory as R, G, B, A, which makes
            // byte 3 the alpha compared below.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(piece.surface, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(piece.surface);
            if (!s) continue;
            // Lowers a run with a smaller ascent to the common baseline: with 20 for the line and
            // 14 for the run, it starts 6 rows down.
            const int y0 = top + line.metrics.ascent - piece.ascent;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                const int ty = y0 + y;
                if (ty < 0 || ty >= image.height) continue;
                const int w = std::min(s->w, image.width - x);
                if (w <= 0) break;
                // Rows are stepped by pitch, as SDL may pad them beyond the width.
                const auto* src = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
                std::uint8_t* dst =
                    image.rgba.data() + (static_cast<std::size_t>(ty) * image.width + x) * 4;
                // Where runs overlap by a pixel, keep the stronger coverage.
                for (int k = 0; k < w * 4; k += 4) {
                    if (src[k + 3] > dst[k + 3]) std::memcpy(dst + k, src + k, 4);
                }
            }
            SDL_UnlockSurface(s);
            x += s->w;
            SDL_FreeSurface(s);
        }
        top += line.metrics.skip;
    }
    return image;
}

}  // namespace engine::desktop
