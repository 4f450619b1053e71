#pragma once
// LineBreaker: where a paragraph may be broken into lines, by the Unicode line-breaking rules as
// ICU applies them. A space is not the only place: Chinese and Japanese break between most
// characters and Thai, written without spaces between words, between the words of ICU's
// dictionary; "2048" or "l'heure" never break inside. Also the grapheme clusters, so that a word
// too long for any line is cut only where a character ends, never before its combining marks.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace engine::desktop {

class LineBreaker {
public:
    // language: a tag as the game spells it ("th", "zh-Hant", "pt_BR"); it tunes the rules (for
    // example Japanese small kana), the script of the text does the rest.
    explicit LineBreaker(std::string_view language);
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Positions (code point indices, between 1 and size - 1) before which a line may start.
    std::vector<std::size_t> Opportunities(std::u32string_view paragraph);
    // Positions (between 1 and size - 1) where one user-perceived character ends and another
    // begins.
    std::vector<std::size_t> CharacterBoundaries(std::u32string_view text);

private:
    std::vector<std::size_t> Boundaries(UBreakIterator*& iterator, int kind,
                                        std::u32string_view text);

    std::string _locale;
    UBreakIterator* _lines = nullptr;
    UBreakIterator* _characters = nullptr;
    std::u16string _utf16;                // the text the iterators look at
    std::vector<std::size_t> _codePoint;  // code point index of each UTF-16 unit
    bool _saidNoRules = false;
};

}  // namespace engine::desktop
