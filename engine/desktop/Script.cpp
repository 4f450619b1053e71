/*
 * Sorts a code point into a script by testing it against fixed Unicode ranges, and turns a script
 * into its four-letter tag. The range tests run in order and the first match returns, so narrow
 * exceptions are answered inside or ahead of the wider range that holds them. Both functions are
 * pure and accept any input, with Common as the fallback.
 */
#include "engine/desktop/Script.h"

namespace engine::desktop {

Script ScriptOf(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
    // The ASCII letters have already returned, so what is left below U+00C0 is controls, digits,
    // punctuation and signs such as U+00A0.
    if (c < 0x00C0) return Script::Common;
    // The multiplication and division signs sit in the middle of the accented letters; as Latin
    // they would split a run of another script.
    if (c <= 0x024F) return c == 0x00D7 || c == 0x00F7 ? Script::Common : Script::Latin;
    if (c >= 0x0370 && c <= 0x03FF) return Script::Greek;
    if (c >= 0x0400 && c <= 0x052F) return Script::Cyrillic;
    if (c >= 0x0590 && c <= 0x05FF) return Script::Hebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF)) {
        // Arabic-Indic digits and the Arabic comma behave as digits and punctuation do.
        if ((c >= 0x0660 && c <= 0x0669) || c == 0x060C) return Script::Common;
        return Script::Arabic;
    }
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
    if (c >= 0x1E00 && c <= 0x1EFF) return Script::Latin;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
        (c >= 0xAC00 && c <= 0xD7AF))
        return Script::Hangul;
    if (c >= 0x3040 && c <= 0x309F) return Script::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return Script::Katakana;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF))
        return Script::Han;
    // A code point outside the ranges above, an emoji for instance, joins the script of its
    // surroundings.
    return Script::Common;
}

const char* ScriptCode(Script script) {
    switch (script) {
        case Script::Latin:
            return "Latn";
        case Script::Greek:
            return "Grek";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Thai:
            return "Thai";
        case Script::Han:
            return "Hani";
        case Script::Hiragana:
            return "Hira";
        case Script::Katakana:
            return "Kana";
        case Script::Hangul:
            return "Hang";
        case Script::Common:
            break;
    }
    // Reached for Common and for a value outside the enum, so the result is never null.
    return "Zyyy";
}

}  // namespace engine::desktop
