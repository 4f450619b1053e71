#pragma once
// ButtonIconArt: the game's button icons drawn from signed distances (circles, capsules, rounded
// boxes, polygons, arcs, combined by union and cut), so each edge is anti-aliased exactly at any
// size and no picture file has to be kept. An icon is white with coverage in alpha, to be tinted
// by the button's colour. The build draws every icon into assets/Sprites/Icon/<name>.png, where
// the sprite library finds it as "Icon/<name>".
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    std::uint8_t alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
    }
};

// The names of the icons, in a fixed order.
const std::vector<std::string>& ButtonIconNames();
// Draws one icon, size pixels a side; an unknown name gives an empty image (size 0).
IconImage DrawButtonIcon(const std::string& name, int size);

}  // namespace tools
