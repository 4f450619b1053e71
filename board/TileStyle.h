#pragma once
// TileStyle: the look of one cell number, a plain record of the scene's style table. Colours are
// stored as bytes, as the table is edited; a channel c reaches the widget as c / 255.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

namespace board {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    glm::vec4 ToColor() const { return glm::vec4(r, g, b, a) / 255.0f; }
    bool operator==(const Color32&) const = default;
};

struct TileStyle {
    std::string Name;  // a label for editing: the decimal text of Number once the table is edited
    int Number = 0;
    Color32 TileColor;
    Color32 TextColor;
};

}  // namespace board
