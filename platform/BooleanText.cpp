/*
 * Trims blanks by narrowing a view, without copying, then compares what is left with the two
 * accepted words; empty or all-blank text matches neither and throws.
 */
#include "platform/BooleanText.h"

#include <cctype>

namespace platform {
namespace {

// Only text is lowered, so word must be given in lower case: "True" matches "true", but no text
// would match "TRUE".
bool SameLetters(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

}  // namespace

bool ParseBoolean(std::string_view text) {
    std::string_view word = text;
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!word.empty() && blank(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && blank(word.back()))
        word.remove_suffix(1);
    if (SameLetters(word, "true")) return true;
    if (SameLetters(word, "false")) return false;
    throw FormatError("'" + std::string(text) + "' is not a boolean: expected true or false");
}

}  // namespace platform
