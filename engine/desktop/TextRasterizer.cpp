#include "engine/desktop/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/TextLayout.h"

namespace engine::desktop {

namespace {

struct Piece {
    SDL_Surface* surface;
    int ascent;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
};

}  // namespace

TextImage TextRasterizer::Render(std::string_view utf8, int pixelSize, float alignX) {
    TextImage image;
    pixelSize = std::clamp(pixelSize, 4, 512);
    std::vector<Line> lines;
    const std::u32string text = DecodeUtf8(utf8);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string_view lineText(text.data() + start, end - start);
        Line line;
        for (const TextRun& run : LayoutLine(lineText, *_fonts)) {
            TTF_Font* font = _fonts->Open(run.face, pixelSize);
            if (!font) continue;
            for (std::size_t i = 0; i < run.length; ++i)
                if (!_fonts->Covers(run.face, lineText[run.begin + i])) ++image.missingGlyphs;
            TTF_SetFontDirection(font, run.rtl() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, ScriptCode(run.script));
            const std::string piece = EncodeUtf8(lineText.substr(run.begin, run.length));
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            line.descent = std::max(line.descent, -TTF_FontDescent(font));
            line.skip = std::max(line.skip, TTF_FontLineSkip(font));
            if (!s) continue;
            line.pieces.push_back({s, TTF_FontAscent(font)});
            line.width += s->w;
        }
        if (line.skip == 0) {
            // An empty line still takes a line's height.
            if (TTF_Font* font = _fonts->Open(0, pixelSize)) {
                line.ascent = TTF_FontAscent(font);
                line.descent = -TTF_FontDescent(font);
                line.skip = TTF_FontLineSkip(font);
            }
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }

    for (std::size_t i = 0; i < lines.size(); ++i) {
        image.width = std::max(image.width, lines[i].width);
        image.height += i + 1 < lines.size()
                            ? lines[i].skip
                            : std::max(lines[i].skip, lines[i].ascent + lines[i].descent);
    }
    image.width = std::max(image.width, 1);
    image.height = std::max(image.height, 1);
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);

    int top = 0;
    for (Line& line : lines) {
        int x = static_cast<int>(static_cast<float>(image.width - line.width) * alignX);
        for (Piece& piece : line.pieces) {
            SDL_Surface* s = SDL_ConvertSurfaceFormat(piece.surface, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(piece.surface);
            if (!s) continue;
            const int y0 = top + line.ascent - piece.ascent;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                const int ty = y0 + y;
                if (ty < 0 || ty >= image.height) continue;
                const int w = std::min(s->w, image.width - x);
                if (w <= 0) break;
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
        top += line.skip;
    }
    return image;
}

}  // namespace engine::desktop
