/*
 * Both generators pass their alphabet to one helper, which draws each character independently, so
 * characters can repeat.
 */
#include "utilities/algorithms/RandomAlphaNumeric.h"

#include <chrono>
#include <random>
#include <string_view>

namespace Tavrin::Utilities {
namespace {

std::string Draw(int number, std::string_view alphabet) {
    if (number <= 0) return {};
    // Narrowing the clock count keeps its low bits, the fastest to change.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string out(static_cast<std::size_t>(number), ' ');
    for (char& c : out)
        c = alphabet[pick(generator)];
    return out;
}

}  // namespace

std::string RandomAlphaNumeric::GenerateRandomAlpha(int number) {
    return Draw(number, kAlpha);
}

std::string RandomAlphaNumeric::GenerateRandomNumeric(int number) {
    return Draw(number, kNumeric);
}

}  // namespace Tavrin::Utilities
