#pragma once
// DecimalToBinary: a component for trying a binary conversion and the binary gap (the longest run
// of zeros closed by ones on both sides) from the editor or a test.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Tavrin::Utilities {

class DecimalToBinary : public engine::Component {
public:
    std::int64_t Decimal = 0;
    std::string Binary;

    // Binary becomes Decimal's digits from the least significant up (6 gives "011"); 0 or below
    // gives the empty text. The text is logged and its gap measured.
    void Convert();
    // Reads s from its last character to its first; logs "Max Binary Gap = " and the length of the
    // longest run of "0"s closed by a "1" after the first "1", and returns it.
    static int BinaryGap(std::string_view s);
};

}  // namespace Tavrin::Utilities
