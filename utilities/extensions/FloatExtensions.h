#pragma once
// Between: strictly inside a range, both ends excluded.
namespace Tavrin::Utilities {

struct FloatExtensions {
    static bool Between(float f, float f_lower, float f_higher);
};

}  // namespace Tavrin::Utilities
