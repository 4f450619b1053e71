#pragma once
// A rendered block of text: white glyphs with their coverage in alpha, so one picture serves every
// colour (the renderer tints it).
#include <cstdint>
#include <vector>

namespace engine::desktop {

struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows from the top
    int missingGlyphs = 0;           // code points no font had
};

}  // namespace engine::desktop
