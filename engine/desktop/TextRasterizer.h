#pragma once
// Renders text to a picture: each line is laid out into runs (TextLayout), each run shaped by
// SDL_ttf with its script and direction set on its font, and the runs set side by side on a shared
// baseline. Lines break at '\n' only.
#include <string_view>

#include "engine/desktop/TextImage.h"

namespace engine::desktop {

class FontLibrary;

class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts) : _fonts(&fonts) {}
    // alignX places shorter lines within the widest: 0 left, 0.5 centred, 1 right.
    TextImage Render(std::string_view utf8, int pixelSize, float alignX = 0.0f);
    FontLibrary& fonts() const { return *_fonts; }

private:
    FontLibrary* _fonts;
};

}  // namespace engine::desktop
