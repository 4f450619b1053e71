#pragma once
// The two faces of a fair coin toss, listed for EnumUtil.
#include <array>

#include "utilities/extensions/EnumUtil.h"

namespace Tavrin::Utilities {

enum class CoinTossResult { Heads = 0, Tails = 1 };

template <>
struct EnumMembers<CoinTossResult> {
    static constexpr std::array values{CoinTossResult::Heads, CoinTossResult::Tails};
};

}  // namespace Tavrin::Utilities
