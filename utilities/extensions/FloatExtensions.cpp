/*
 * Strict comparisons on both sides, so NaN or swapped bounds give false.
 */
#include "utilities/extensions/FloatExtensions.h"

namespace Tavrin::Utilities {

bool FloatExtensions::Between(float f, float f_lower, float f_higher) {
    return f_lower < f && f < f_higher;
}

}  // namespace Tavrin::Utilities
