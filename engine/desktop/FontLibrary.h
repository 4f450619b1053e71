#pragma once
// FontLibrary: the fonts text is drawn with, found through fontconfig for the language in use.
// Fontconfig always answers with some font, even one that lacks the glyphs asked for, so a face is
// chosen by whether its character set covers the code point: the language's own sans-serif face
// first (so Chinese, Japanese and Korean get their own forms of shared characters), then the
// faces already found, then whatever fontconfig ranks best among those that have the character.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _FcConfig FcConfig;
typedef struct _FcCharSet FcCharSet;
typedef struct _TTF_Font TTF_Font;

namespace engine::desktop {

struct FontFace {
    std::string file;
    int index = 0;  // face within a collection (.ttc)
    std::string family;
    FcCharSet* charset = nullptr;
};

class FontLibrary {
public:
    // language: a tag as the game spells it ("en", "ar", "zh-Hans", "zh-Hant", "ja", "pt_BR").
    explicit FontLibrary(std::string_view language);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return !_faces.empty(); }
    // The face to draw the code point with; a face that lacks it when no installed font has it.
    int FaceFor(char32_t cp);
    bool Covers(int face, char32_t cp) const;
    const FontFace& face(int index) const { return _faces[static_cast<std::size_t>(index)]; }
    int faceCount() const { return static_cast<int>(_faces.size()); }
    // The face opened at that pixel size (kept open), or null with a logged error.
    TTF_Font* Open(int face, int pixelSize);

    // The language as fontconfig names it ("zh-tw" for Traditional Chinese, ...).
    static std::string FontconfigLanguage(std::string_view tag);
    const std::string& language() const { return _language; }

private:
    int AddFace(const std::string& file, int index, const std::string& family, FcCharSet* set);
    int QueryFace(char32_t cp);

    FcConfig* _config = nullptr;
    std::string _language;
    std::vector<FontFace> _faces;
    std::unordered_map<char32_t, int> _faceByCodePoint;
    std::map<std::pair<int, int>, TTF_Font*> _open;
};

}  // namespace engine::desktop
