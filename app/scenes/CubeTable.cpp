#include "app/scenes/CubeTable.h"

#include <array>
#include <string>

#include "app/scenes/Rgb.h"

namespace app {

std::vector<cubegame::CubeAttribute> MakeCubeTable() {
    // Saturated enough to tell apart at a glance, dark or warm enough that white digits read.
    static constexpr std::array<unsigned, 16> kColors = {
        0x3DA5D9,  // 2 sky blue
        0xEA7317,  // 4 orange
        0x2EC4B6,  // 8 teal
        0xE63946,  // 16 red
        0x8E44AD,  // 32 violet
        0x43AA8B,  // 64 green
        0xF15BB5,  // 128 pink
        0x277DA1,  // 256 deep blue
        0xF9A01B,  // 512 amber
        0x6A4C93,  // 1024 plum
        0xD62828,  // 2048 crimson
        0x1B998B,  // 4096 jade
        0xC0392B,  // 8192 brick
        0x3A0CA3,  // 16384 indigo
        0xB5179E,  // 32768 magenta
        0x101820,  // 65536 night
    };
    std::vector<cubegame::CubeAttribute> table;
    int number = 2;
    for (unsigned rgb : kColors) {
        cubegame::CubeAttribute entry;
        entry.name = std::to_string(number);
        entry.color = ui::Rgb(rgb);
        entry.sprite = "Number/" + std::to_string(number);
        entry.number = number;
        table.push_back(entry);
        number *= 2;
    }
    return table;
}

}  // namespace app
