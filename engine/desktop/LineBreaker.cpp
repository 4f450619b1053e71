/*
 * Converts code points to UTF-16, runs an ICU iterator over them and maps the breaks back to code
 * point indices. Both public queries use one routine, each with its own iterator, opened on first
 * use and closed by the destructor. They share the text buffers, so calls on one object must not
 * overlap.
 */
#include "engine/desktop/LineBreaker.h"

#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::desktop {

LineBreaker::LineBreaker(std::string_view language) : _locale(language) {
    std::replace(_locale.begin(), _locale.end(), '-', '_');
}

LineBreaker::~LineBreaker() {
    if (_lines) ubrk_close(_lines);
    if (_characters) ubrk_close(_characters);
}

std::vector<std::size_t> LineBreaker::Boundaries(UBreakIterator*& iterator, int kind,
                                                 std::u32string_view text) {
    std::vector<std::size_t> out;
    if (text.size() < 2) return out;
    _utf16.clear();
    _codePoint.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Surrogates and values beyond Unicode become one replacement character, which keeps the
        // index mapping intact.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c >= 0x10000) {
            _utf16.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            _utf16.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            // Both halves of a pair map to one index: a letter, an emoji and a letter give 0, 1,
            // 1, 2.
            _codePoint.insert(_codePoint.end(), 2, i);
        } else {
            _utf16.push_back(static_cast<char16_t>(c));
            _codePoint.push_back(i);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto length = static_cast<int32_t>(_utf16.size());
    if (!iterator) {
        iterator = ubrk_open(static_cast<UBreakIteratorType>(kind), _locale.c_str(),
                             reinterpret_cast<const UChar*>(_utf16.data()), length, &status);
    } else {
        // ICU keeps a pointer to the text, so a reused iterator must be given the refilled buffer
        // before it moves.
        ubrk_setText(iterator, reinterpret_cast<const UChar*>(_utf16.data()), length, &status);
    }
    if (U_FAILURE(status) || !iterator) {
        // ICU without its data: the text still shows, on lines broken at spaces.
        if (!_saidNoRules)
            Log::Error(std::string("Text: no line breaking rules (") + u_errorName(status) +
                       "); lines break at spaces only");
        _saidNoRules = true;
        if (iterator) ubrk_close(iterator);
        // Null makes the next call try to open the rules again.
        iterator = nullptr;
        for (std::size_t i = 1; i < text.size(); ++i)
            if (text[i - 1] == U' ' && text[i] != U' ') out.push_back(i);
        return out;
    }
    ubrk_first(iterator);
    for (int32_t p = ubrk_next(iterator); p != UBRK_DONE; p = ubrk_next(iterator)) {
        // ICU also reports the end of the text, which is no break between characters.
        if (p <= 0 || p >= length) continue;
        out.push_back(_codePoint[static_cast<std::size_t>(p)]);
    }
    return out;
}

std::vector<std::size_t> LineBreaker::Opportunities(std::u32string_view paragraph) {
    return Boundaries(_lines, UBRK_LINE, paragraph);
}

std::vector<std::size_t> LineBreaker::CharacterBoundaries(std::u32string_view text) {
    return Boundaries(_characters, UBRK_CHARACTER, text);
}

}  // namespace engine::desktop
