#pragma once
// When an editor button offered for a method works. No member is 0: an unset value is no mode.
#include <array>

#include "utilities/extensions/EnumUtil.h"

namespace Tavrin::Utilities {

enum class ButtonWorkType { EditorOnly = 1, RunTimeOnly = 2, Both = 3 };

template <>
struct EnumMembers<ButtonWorkType> {
    static constexpr std::array values{ButtonWorkType::EditorOnly, ButtonWorkType::RunTimeOnly,
                                       ButtonWorkType::Both};
};

}  // namespace Tavrin::Utilities
