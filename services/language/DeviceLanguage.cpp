/*
 * Turns a locale tag into a DeviceLanguage and keeps the last answer for as long as its inputs
 * stay the same. A tag is split into lower-case subtags; the first picks the language, and only
 * for Chinese do the later ones matter. The reader compares the override tag and the locale
 * variables with its stored copies, and asks for the preferred list again only after a difference.
 */
#include "services/language/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/locale/SystemLanguage.h"

namespace services {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// "zh-Hant-TW" -> {"zh", "hant", "tw"}; encoding and modifier dropped.
std::vector<std::string> Subtags(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> out;
    while (!tag.empty()) {
        // Both separators count, so "pt_BR" and "pt-BR" split alike. A leading separator yields an
        // empty first subtag, which matches no language.
        const auto cut = tag.find_first_of("-_");
        out.push_back(Lower(tag.substr(0, cut)));
        if (cut == std::string_view::npos) break;
        tag.remove_prefix(cut + 1);
    }
    return out;
}

// True for an empty string too; the callers test the size first.
bool IsAlpha(const std::string& s) {
    for (char ch : s) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) return false;
    }
    return true;
}

// The script outranks the region wherever they stand: "zh-Hant-CN" is traditional although CN
// alone means simplified.
DeviceLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    std::string script, region;
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        const std::string& s = subtags[i];
        if (s.size() == 4 && IsAlpha(s) && script.empty()) script = s;
        // A three-character region must hold a non-letter, so in "zh-yue-HK" the subtag "yue" is
        // passed over and "hk" becomes the region.
        if ((s.size() == 2 && IsAlpha(s)) || (s.size() == 3 && !IsAlpha(s))) {
            if (region.empty()) region = s;
        }
    }
    if (script == "hant") return DeviceLanguage::ChineseTraditional;
    if (script == "hans") return DeviceLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo")
        return DeviceLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg") return DeviceLanguage::ChineseSimplified;
    return DeviceLanguage::Chinese;
}

}  // namespace

DeviceLanguage LanguageFromTag(std::string_view tag) {
    const std::vector<std::string> subtags = Subtags(tag);
    if (subtags.empty()) return DeviceLanguage::Other;
    const std::string& primary = subtags[0];
    if (primary == "zh") return ChineseVariant(subtags);
    struct Entry {
        std::string_view code;
        DeviceLanguage language;
    };
    static constexpr Entry kTable[] = {
        {"en", DeviceLanguage::English},    {"ja", DeviceLanguage::Japanese},
        {"pt", DeviceLanguage::Portuguese}, {"es", DeviceLanguage::Spanish},
        {"ru", DeviceLanguage::Russian},    {"fr", DeviceLanguage::French},
        {"ar", DeviceLanguage::Arabic},     {"de", DeviceLanguage::German},
        {"th", DeviceLanguage::Thai},
    };
    for (const Entry& e : kTable) {
        if (primary == e.code) return e.language;
    }
    return DeviceLanguage::Other;
}

bool DeviceLanguageReader::InputsChanged() const {
    // Nothing has been read yet, so the default values of the copies must not count as a match.
    if (!_valid) return true;
    if (engine::SystemLanguage::override_tag() != _override) return true;
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
        const char* value = std::getenv(kVariables[i]);
        // An unset variable and an empty one compare equal, matching how Current stores them.
        if (_variables[i] != (value ? value : "")) return true;
    }
    return false;
}

DeviceLanguage DeviceLanguageReader::Current() {
    if (!InputsChanged()) return _current;
    _override = engine::SystemLanguage::override_tag();
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
        const char* value = std::getenv(kVariables[i]);
        _variables[i] = value ? value : "";
    }
    // The device's language is the user's first choice.
    const std::vector<std::string> preferred = engine::SystemLanguage::Preferred();
    // Only the front entry counts: if its language is unsupported the result is Other, even when a
    // later entry is supported.
    _current = preferred.empty() ? DeviceLanguage::Other : LanguageFromTag(preferred.front());
    _valid = true;
    return _current;
}

}  // namespace services
