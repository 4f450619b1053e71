/*
 * Peels off binary digits by repeated halving, then hands the finished text to the gap search,
 * which logs its own result.
 */
#include "utilities/diagnostics/DecimalToBinary.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tavrin::Utilities {

void DecimalToBinary::Convert() {
    Binary.clear();
    std::int64_t value = Decimal;
    if (value > 0) {
        // Stopping at 1 leaves the top digit to the append after the loop.
        while (value > 1) {
            Binary += static_cast<char>('0' + value % 2);
            value /= 2;
        }
        Binary += '1';
    }
    engine::Log::Info(Binary);
    BinaryGap(Binary);
}

int DecimalToBinary::BinaryGap(std::string_view s) {
    int longest = 0;
    int run = 0;
    bool seenOne = false;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (*it == '1') {
            // Zeros count only once closed: 20 is stored as "00101", read as 1,0,1,0,0, and gives
            // 1.
            if (seenOne) longest = std::max(longest, run);
            seenOne = true;
            run = 0;
        } else if (*it == '0' && seenOne) {
            ++run;
        }
    }
    engine::Log::Info("Max Binary Gap = " + std::to_string(longest));
    return longest;
}

}  // namespace Tavrin::Utilities
