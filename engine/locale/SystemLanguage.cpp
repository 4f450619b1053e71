/*
 * Builds the list of preferred language tags, best first. A non-empty override is the whole
 * answer; otherwise the environment is read afresh on each call, and its values are cleaned and
 * stripped of duplicates.
 */
#include "engine/locale/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::string& Override() {
    static std::string tag;
    return tag;
}

std::string Clean(std::string_view raw) {
    // "de_DE.UTF-8@euro" becomes "de_DE"; "C.UTF-8" becomes "C" and then empty, which AddUnique
    // drops.
    std::string tag(raw.substr(0, raw.find_first_of(".@")));
    return (tag == "C" || tag == "POSIX") ? std::string() : tag;
}

void AddUnique(std::vector<std::string>& out, std::string tag) {
    if (tag.empty()) return;
    for (const auto& t : out) {
        if (t == tag) return;
    }
    out.push_back(std::move(tag));
}

}  // namespace

void SystemLanguage::SetOverride(std::string tag) {
    Override() = std::move(tag);
}
void SystemLanguage::ClearOverride() {
    Override().clear();
}
const std::string& SystemLanguage::override_tag() {
    return Override();
}

std::vector<std::string> SystemLanguage::Preferred() {
    std::vector<std::string> out;
    if (!Override().empty()) {
        // The override is returned as given, neither cleaned nor split at colons.
        out.push_back(Override());
        return out;
    }
    // gettext ignores LANGUAGE when the locale itself is C.
    const char* all = std::getenv("LC_ALL");
    const char* messages = std::getenv("LC_MESSAGES");
    const char* lang = std::getenv("LANG");
    // The first non-empty variable wins even if it is C: LC_ALL=C hides LANG=de_DE and leaves the
    // list empty.
    const char* effective = (all && *all) ? all : (messages && *messages) ? messages : lang;
    const bool cLocale = !effective || !*effective || Clean(effective).empty();
    if (const char* list = std::getenv("LANGUAGE"); list && *list && !cLocale) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            AddUnique(out, Clean(rest.substr(0, colon)));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // LANGUAGE=en_GB:de with LANG=de_DE.UTF-8 yields en_GB, de, de_DE.
    if (effective && *effective) AddUnique(out, Clean(effective));
    return out;
}

}  // namespace engine
