/*
 * Picks a font face for each code point and opens faces at pixel sizes. The constructor puts the
 * language's own sans-serif match at index 0; FaceFor scans the faces listed so far and then lets
 * QueryFace search the installed fonts, which may append one. A face number is an index into that
 * list, which never shrinks or reorders, so the caches by code point and by face and size hold for
 * the object's life.
 */
#include "engine/desktop/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine::desktop {

namespace {

// Folds case and turns underscores into hyphens, so that "pt_BR" becomes "pt-br" and one spelling
// serves the searches on tags. The cast to unsigned char is needed because tolower is undefined
// for negative values.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

// Copies the string out, because fontconfig's pointer belongs to the pattern and dies with it. A
// missing value gives an empty string.
std::string PatternString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::string FontLibrary::FontconfigLanguage(std::string_view tag) {
    const std::string t = Lower(tag);
    if (t.empty()) return "en";
    // Chinese is told apart by script or region: "zh_TW" contains "-tw" once folded and gives
    // "zh-tw", while a bare "zh" gives "zh-cn".
    if (t.rfind("zh", 0) == 0) {
        const bool traditional =
            t.find("hant") != std::string::npos || t.find("-tw") != std::string::npos ||
            t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos;
        return traditional ? "zh-tw" : "zh-cn";
    }
    // Fontconfig's languages are the bare language for everything else the game speaks.
    return t.substr(0, t.find('-'));
}

FontLibrary::FontLibrary(std::string_view language) : _language(FontconfigLanguage(language)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    _config = FcInitLoadConfigAndFonts();
    if (!_config) {
        Log::Error("Text: fontconfig cannot start; no text will be drawn");
        return;
    }
    // The language's own sans-serif face leads; it answers for everything it covers.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(_language.c_str()));
    // Both substitutions must come before the match: fontconfig expects a pattern already
    // completed by its configuration rules and defaults.
    FcConfigSubstitute(_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(_config, pattern, &result)) {
        FcCharSet* set = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &set) == FcResultMatch)
            AddFace(PatternString(match, FC_FILE), index, PatternString(match, FC_FAMILY), set);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (_faces.empty()) Log::Error("Text: no font found for language '" + _language + "'");
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    // Entries for failed opens are null.
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
    for (FontFace& f : _faces)
        FcCharSetDestroy(f.charset);
    if (_config) FcConfigDestroy(_config);
    if (TTF_WasInit()) TTF_Quit();
}

// A file and index already listed keep their number, so no face is stored twice. The set passed in
// belongs to the caller's pattern, so FcCharSetCopy takes a reference of the list's own, released
// in the destructor.
int FontLibrary::AddFace(const std::string& file, int index, const std::string& family,
                         FcCharSet* set) {
    for (std::size_t i = 0; i < _faces.size(); ++i)
        if (_faces[i].file == file && _faces[i].index == index) return static_cast<int>(i);
    _faces.push_back({file, index, family, FcCharSetCopy(set)});
    return static_cast<int>(_faces.size() - 1);
}

bool FontLibrary::Covers(int face, char32_t cp) const {
    if (face < 0 || face >= faceCount()) return false;
    return FcCharSetHasChar(_faces[static_cast<std::size_t>(face)].charset, cp);
}

int FontLibrary::QueryFace(char32_t cp) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(_language.c_str()));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    int found = -1;
    // The result is ranked best first, so the first candidate that passes the checks wins. FcFalse
    // leaves in fonts that add no coverage beyond those ahead of them.
    if (FcFontSet* sorted = FcFontSort(_config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont && found < 0; ++i) {
            FcPattern* candidate = sorted->fonts[i];
            FcCharSet* set = nullptr;
            if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &set) != FcResultMatch) continue;
            if (!FcCharSetHasChar(set, cp)) continue;
            const std::string file = PatternString(candidate, FC_FILE);
            // SDL_ttf reads outline fonts only.
            if (file.empty() || file.ends_with(".pcf.gz") || file.ends_with(".pcf")) continue;
            int index = 0;
            FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
            found = AddFace(file, index, PatternString(candidate, FC_FAMILY), set);
        }
        FcFontSetDestroy(sorted);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
}

int FontLibrary::FaceFor(char32_t cp) {
    if (_faces.empty()) return -1;
    if (auto it = _faceByCodePoint.find(cp); it != _faceByCodePoint.end()) return it->second;
    int face = -1;
    for (int i = 0; i < faceCount() && face < 0; ++i)
        if (Covers(i, cp)) face = i;
    if (face < 0) face = QueryFace(cp);
    if (face < 0) face = 0;  // nothing has it: the primary face draws its missing-glyph box
    // The fallback to face 0 is remembered too, so a character that no font has costs one full
    // search only.
    _faceByCodePoint.emplace(cp, face);
    return face;
}

TTF_Font* FontLibrary::Open(int face, int pixelSize) {
    if (face < 0 || face >= faceCount()) return nullptr;
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    const FontFace& f = _faces[static_cast<std::size_t>(face)];
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    if (!font) Log::Error("Text: cannot open font " + f.file + ": " + TTF_GetError());
    // A failed open is stored as null, so it is logged once for that face and size and not tried
    // again.
    _open.emplace(key, font);
    return font;
}

}  // namespace engine::desktop
