#pragma once
// Random texts of letters or of digits. Each call seeds a generator of its own from the clock, so
// these texts do not follow the game's seed (and two calls in the same clock tick may repeat).
#include <string>

namespace Tavrin::Utilities {

struct RandomAlphaNumeric {
    static constexpr const char* kAlpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr const char* kNumeric = "0123456789";

    // `number` characters (none for 0 or less).
    static std::string GenerateRandomAlpha(int number);
    static std::string GenerateRandomNumeric(int number);
};

}  // namespace Tavrin::Utilities
