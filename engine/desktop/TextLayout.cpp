/*
 * Turns a line of text into runs ready for shaping, in screen order. LayoutLine gets a bidi level
 * from FriBidi and a script from ResolveScripts for every code point, then walks the line once and
 * joins neighbours that agree in level, script and font; only then does ReorderRuns put the runs
 * in visual order. Positions count code points, not bytes, so text is decoded from UTF-8 before
 * layout and the slice of a run is encoded again for SDL_ttf. Nothing is kept between calls.
 */
#include "engine/desktop/TextLayout.h"

#include <fribidi.h>

#include <algorithm>

#include "engine/desktop/FontLibrary.h"

namespace engine::desktop {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the number of bytes that follow: 0xC3 one, 0xE2 two,
        // 0xF0 three. A stray continuation byte such as 0x82 matches no pattern and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence that would run past the end is refused here, so the loop below can read its
        // bytes without a check of its own.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(0xFFFD);  // a broken byte reads as the replacement character
            ++i;
            continue;
        }
        // The mask keeps the lead byte's five, four or three payload bits. 0xE2 0x82 0xAC starts
        // as 0x2, becomes 0x82, then 0x20AC.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 2) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Only the lead byte is consumed, so a good character right behind it survives: 0xC3
            // 0x41 reads as U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::vector<std::u32string> SplitParagraphs(std::u32string_view text) {
    std::vector<std::u32string> paragraphs;
    std::size_t start = 0;
    // With <= an empty text, or the end after a final '\n', still yields an empty paragraph: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        paragraphs.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paragraphs;
}

namespace {

// Common characters take the script of the strong text before them, or after them at the start.
std::vector<Script> ResolveScripts(std::u32string_view line) {
    std::vector<Script> scripts(line.size());
    Script last = Script::Common;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Script s = ScriptOf(line[i]);
        if (s != Script::Common) last = s;
        scripts[i] = s == Script::Common ? last : s;
    }
    // After the forward pass Common is left only at the start of the line. If the whole line is
    // Common, this start value is never replaced and the line becomes Latin.
    Script next = Script::Latin;
    for (std::size_t i = line.size(); i-- > 0;) {
        if (scripts[i] != Script::Common)
            next = scripts[i];
        else
            scripts[i] = next;
    }
    return scripts;
}

// Rule L2 of the bidi algorithm on whole runs: from the highest level down to the lowest odd one,
// reverse every sequence of runs at that level or above.
void ReorderRuns(std::vector<TextRun>& runs) {
    if (runs.empty()) return;
    // Without an odd run lowestOdd stays 255 and the loop below does nothing, so a purely
    // left-to-right line keeps its order.
    int highest = 0, lowestOdd = 255;
    for (const TextRun& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A, B, C at levels 0, 1, 2: level 2 turns C alone, level 1 turns B C into C B, giving A
    // C B. Characters inside a run are not moved.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runs[end].level >= level)
                ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

}  // namespace

BaseDirection ParagraphDirection(std::u32string_view paragraph) {
    if (paragraph.empty()) return BaseDirection::LeftToRight;
    std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
    std::vector<FriBidiCharType> types(paragraph.size());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
    const FriBidiParType direction =
        fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
    // Without a strong character FriBidi reports a neutral direction, which does not count as
    // right to left.
    return FRIBIDI_IS_RTL(direction) ? BaseDirection::RightToLeft : BaseDirection::LeftToRight;
}

std::vector<TextRun> LayoutLine(std::u32string_view line, FontLibrary& fonts, BaseDirection base) {
    std::vector<TextRun> runs;
    if (line.empty()) return runs;
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // Not const, because FriBidi writes the direction it resolved back through the pointer.
    FriBidiParType direction = base == BaseDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                               : base == BaseDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    // Zero means failure; the line is then laid out left to right as if it held no bidi text.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                             levels.data()))
        std::fill(levels.begin(), levels.end(), 0);

    const std::vector<Script> scripts = ResolveScripts(line);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int level = levels[i];
        const Script script = scripts[i];
        TextRun* current = runs.empty() ? nullptr : &runs.back();
        // A character the current font has stays in its run if level and script agree, so
        // spaces and digits do not break a run in two.
        const bool sameRun =
            current && current->level == level && current->script == script &&
            (fonts.Covers(current->face, line[i]) || fonts.FaceFor(line[i]) == current->face);
        if (sameRun) {
            ++current->length;
            continue;
        }
        runs.push_back({i, 1, level, script, fonts.FaceFor(line[i])});
    }
    // This must come last: the loop above extends runs.back(), which is the neighbour of the next
    // character only while the runs stand in logical order.
    ReorderRuns(runs);
    return runs;
}

}  // namespace engine::desktop
