#pragma once
// The writing system of a code point, as far as choosing a font and telling the shaper which
// script a run is in needs it. Spaces, digits and punctuation are Common: they take the script
// of the text around them.
#include <string_view>

namespace engine::desktop {

enum class Script {
    Common,
    Latin,
    Greek,
    Cyrillic,
    Arabic,
    Hebrew,
    Thai,
    Han,
    Hiragana,
    Katakana,
    Hangul
};

Script ScriptOf(char32_t cp);
// The ISO 15924 code the shaper takes ("Latn", "Arab", ...); "Zyyy" for Common.
const char* ScriptCode(Script script);

}  // namespace engine::desktop
