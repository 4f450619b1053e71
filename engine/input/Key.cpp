/*
 * Translates between key names and Key values, leaning on the enum's order rather than a full
 * table. Letters are computed as an offset from Key::A, and the other keys as an index into
 * kSpecialNames counted from Key::Left. KeyFromName ignores case and gives nullopt for an unknown
 * name, while KeyName falls back to "None", a name KeyFromName does not accept.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Must list the keys from Key::Left up to Key::Count in enum order, since both lookups turn an
// index here into a Key by adding it to Key::Left.
constexpr std::array<std::string_view, 8> kSpecialNames = {"Left",   "Right", "Up",    "Down",
                                                           "Escape", "Enter", "Space", "F11"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        // For "c" the offset is 'C' - 'A' = 2, which lands on Key::C.
        const int offset = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
        return static_cast<Key>(static_cast<int>(Key::A) + offset);
    }
    for (std::size_t i = 0; i < kSpecialNames.size(); ++i) {
        if (EqualsIgnoreCase(name, kSpecialNames[i]))
            return static_cast<Key>(static_cast<int>(Key::Left) + static_cast<int>(i));
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    // Built once and kept for the whole run, so the returned views stay valid.
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> out;
        for (int i = 0; i < 26; ++i)
            out[static_cast<std::size_t>(i)] = std::string(1, char('A' + i));
        return out;
    }();
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return letters[static_cast<std::size_t>(k - static_cast<int>(Key::A))];
    if (k >= static_cast<int>(Key::Left) && k < static_cast<int>(Key::Count))
        return kSpecialNames[static_cast<std::size_t>(k - static_cast<int>(Key::Left))];
    return "None";
}

}  // namespace engine
