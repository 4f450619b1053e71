#pragma once
// Color32: a colour of four bytes (0..255 a channel), the compact form of a vertex colour. A
// conversion to and from the float form (channels 0..1) round-trips every byte exactly.
#include <cstdint>

#include <glm/vec4.hpp>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

glm::vec4 ToColor(Color32 c);
// Each channel clamped to 0..1 and rounded to the nearest byte.
Color32 ToColor32(const glm::vec4& c);

}  // namespace engine
