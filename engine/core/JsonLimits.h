#pragma once
// Parsing JSON that came from outside (stored files, saved games): a size cap and a nesting cap
// checked before the parser sees the text, so a hostile or corrupted file can neither exhaust
// memory nor the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr std::size_t kMaxJsonBytes = 1024 * 1024;
inline constexpr int kMaxJsonDepth = 64;

// Deepest nesting of arrays and objects in the text (brackets inside strings do not count).
int JsonNestingDepth(std::string_view text);

// The parsed document, or nothing with the reason in *error.
std::optional<nlohmann::json> ParseJsonLimited(std::string_view text, std::string* error,
                                               std::size_t maxBytes = kMaxJsonBytes,
                                               int maxDepth = kMaxJsonDepth);

}  // namespace engine
