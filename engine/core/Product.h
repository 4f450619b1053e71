#pragma once
// The product's name and version as the build sets them, for texts that name the game (an e-mail
// subject, the version line).
#include <string_view>

namespace engine {

inline constexpr std::string_view kProductName = PLOZAR_PRODUCT_NAME;
inline constexpr std::string_view kProductVersion = PLOZAR_VERSION;

}  // namespace engine
