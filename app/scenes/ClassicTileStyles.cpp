#include "app/scenes/ClassicTileStyles.h"

#include <cstdint>
#include <string>

namespace app {
namespace {

board::Color32 Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

}  // namespace

std::vector<board::TileStyle> MakeClassicTileStyles() {
    // Cool and pale for the small numbers, warming through gold to the win, then jewel colours
    // beyond; dark numbers on the light faces, white on the deep ones.
    constexpr std::uint32_t kDark = 0x243042, kLight = 0xFFFFFF;
    struct Entry {
        int number;
        std::uint32_t face;
        std::uint32_t text;
    };
    const Entry entries[] = {
        {2, 0xEEF2F7, kDark},      {4, 0xD6E4F0, kDark},         {8, 0x9BDCCF, kDark},
        {16, 0x4CC2A4, kLight},    {32, 0xF7CB63, kDark},        {64, 0xF39C4A, kLight},
        {128, 0xEE6B5B, kLight},   {256, 0xE2457A, kLight},      {512, 0xB84A9E, kLight},
        {1024, 0x7C52C2, kLight},  {2048, 0xFFD23F, 0x5A3A00},   {4096, 0x35D08F, kDark},
        {8192, 0x2BB8E8, kDark},   {16384, 0x1E7DDB, kLight},    {32768, 0x5936B0, kLight},
        {65536, 0xC8195C, kLight}, {131072, 0x141A24, 0xFFD23F},
    };
    std::vector<board::TileStyle> styles;
    for (const Entry& e : entries)
        styles.push_back({std::to_string(e.number), e.number, Rgb(e.face), Rgb(e.text)});
    return styles;
}

}  // namespace app
