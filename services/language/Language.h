#pragma once
// Language: the game's texts in the device's language. The table "Configs/Json/language" is read
// at the first lookup and kept for the process; each lookup then reads the device language and
// does two map look-ups, so labels can be looked up every frame. A key the table lacks is logged
// on every lookup and shows as empty. Languages outside the table use the English texts.
//
// The table is process-wide because it is one delivered resource whose life is the process's;
// Unload exists so that tests can read a table of their own.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "services/language/DeviceLanguage.h"
#include "services/language/LanguageTable.h"

namespace services {

class Language {
public:
    static constexpr std::string_view kResource = "Configs/Json/language";

    // The text of key in the device's language; "" (and an error line) when the key is missing.
    static const std::string& GetNativeLanguage(std::string_view key);
    // Reads the table into languages; GetNativeLanguage calls it when nothing is loaded yet.
    static void LoadAllLanguage();

    // ---- for tests and tools
    static bool loaded();
    // How many times the table resource has been read.
    static std::size_t loadCount();
    // Forgets the table, so that the next lookup reads it again.
    static void Unload();
    // The text of key for one device language, without logging (nullptr when missing).
    static const std::string* Find(DeviceLanguage language, std::string_view key);
};

}  // namespace services
