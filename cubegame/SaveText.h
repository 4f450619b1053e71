#pragma once
// The text encodings of the saved cube game: vectors as "(x, y, z)" with one decimal, colours as
// eight uppercase hex digits RRGGBBAA, and the compact JSON layout the save is written in. Kept
// apart from Memento so that the stage, which builds and reads the cube records, shares them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace cubegame {

// "(1.5, 0.5, -12.3)": each component rounded to one decimal (halves away from zero).
std::string VectorText(std::initializer_list<float> components);
// The components of a vector text, or nothing when the count is not `count`, a part is not a
// decimal number, or a value is not finite.
std::optional<std::vector<float>> ParseVectorText(std::string_view text, std::size_t count);

// Each channel × 255, rounded half to even and limited to 0..255, as two uppercase hex digits.
std::string ColorText(const glm::vec4& rgba);
// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nothing otherwise.
std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

// A whole number from 0 to `max`, written as decimal text ("96", as the game writes it) or as a
// plain JSON number (96); nothing for fractions, signs, spaces, other types or values past `max`.
std::optional<int> ReadWholeNumber(const nlohmann::ordered_json& value, int max);
// The same whole numbers of any size (a JSON number, or a text of decimal digits however long),
// limited to `max`, so that no later arithmetic on the value can overflow; nothing for what is not
// a whole number of 0 or more.
std::optional<int> ReadWholeNumberUpTo(const nlohmann::ordered_json& value, int max);

// The save's layout: {"a":"1", "b":[ {...}, {...} ]} — members and elements joined by ", ",
// arrays padded with one space inside their brackets.
std::string CompactJsonText(const nlohmann::ordered_json& value);

}  // namespace cubegame
