#pragma once
// EnumUtil::GetValues: every value of an enumeration, in declaration order. C++ cannot list an
// enumeration's members by itself, so each enumeration that wants this names them once in a
// specialisation of EnumMembers (see CoinTossResult and ButtonWorkType).
#include <type_traits>
#include <vector>

namespace Tavrin::Utilities {

template <class E>
struct EnumMembers;  // static constexpr std::array<E, N> values

template <class E>
concept ListedEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::values;
};

struct EnumUtil {
    template <ListedEnum E>
    static std::vector<E> GetValues() {
        const auto& values = EnumMembers<E>::values;
        return std::vector<E>(values.begin(), values.end());
    }
};

}  // namespace Tavrin::Utilities
