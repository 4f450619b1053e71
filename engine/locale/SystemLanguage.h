#pragma once
// The user's preferred languages, as the device reports them: an override (the --lang flag) when
// set, else the environment in gettext's order (LANGUAGE, a colon list; LC_ALL; LC_MESSAGES; LANG).
// A C or POSIX locale names no language. Entries are tags such as "en_GB" or "zh_TW" with any
// encoding (".UTF-8") and modifier ("@latin") removed.
#include <string>
#include <vector>

namespace engine {

class SystemLanguage {
public:
    static void SetOverride(std::string tag);
    static void ClearOverride();
    static const std::string& override_tag();
    static std::vector<std::string> Preferred();
};

}  // namespace engine
