/*
 * Logs a number list as built and again after shuffling, both read from the same ShuffledList, so
 * the first log must come before the shuffle.
 */
#include "utilities/diagnostics/ShuffleTest.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "utilities/algorithms/FisherYatesShuffle.h"

namespace Tavrin::Test {
namespace {

std::string Join(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += " , ";
        out += std::to_string(numbers[i]);
    }
    return out;
}

}  // namespace

void ShuffleTest::Start() {
    // An invalid_argument from building or shuffling ends the run with a logged error instead of
    // leaving Start.
    try {
        Utilities::FisherYatesShuffle shuffle(N, StartFrom);
        engine::Log::Info(Join(shuffle.ShuffledList));
        shuffle.ShuffleList();
        engine::Log::Info(Join(shuffle.ShuffledList));
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace Tavrin::Test
