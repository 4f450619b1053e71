#pragma once
// The device's system language as the language table knows it: twelve languages and "anything
// else". Tags are read the BCP 47 or POSIX way ("zh-Hant-TW", "zh_TW", "pt_BR.UTF-8"); Chinese
// goes to its traditional script for the Hant script or the regions TW, HK and MO, to its
// simplified script for Hans, CN or SG, and to plain Chinese when the tag names neither.
#include <array>
#include <string>
#include <string_view>

namespace services {

enum class DeviceLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Portuguese,
    Spanish,
    Russian,
    French,
    Arabic,
    German,
    Thai,
    Other,
};

DeviceLanguage LanguageFromTag(std::string_view tag);

// Reads the device language anew on every call, as the user may change it at any time, yet stays
// cheap enough for lookups every frame: the preferred-language list is rebuilt only when one of its
// inputs (the override or the locale variables) differs from the last call.
class DeviceLanguageReader {
public:
    DeviceLanguage Current();

private:
    bool InputsChanged() const;

    static constexpr std::array<const char*, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                              "LANG"};
    bool _valid = false;
    std::string _override;
    std::array<std::string, 4> _variables;
    DeviceLanguage _current = DeviceLanguage::Other;
};

}  // namespace services
