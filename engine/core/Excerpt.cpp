#include "engine/core/Excerpt.h"

#include <algorithm>

namespace engine {
namespace {

// The byte as the excerpt shows it.
void AppendVisible(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\0':
            out += "\\0";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    if (byte < 0x20 || byte == 0x7F) {
        static const char* kHex = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    } else {
        out += static_cast<char>(byte);
    }
}

// How many bytes the UTF-8 character starting with `lead` takes (1 for anything else).
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string QuotedExcerpt(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t used = 0;
    while (used < text.size()) {
        const std::size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(text[used])), text.size() - used);
        std::string piece;
        for (std::size_t i = 0; i < length; ++i)
            AppendVisible(piece, static_cast<unsigned char>(text[used + i]));
        // The limit is on what is shown: escapes count with their own length.
        if (shown.size() + piece.size() > maxBytes) break;
        shown += piece;
        used += length;
    }
    if (used == text.size()) return "'" + shown + "'";
    return "'" + shown + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
