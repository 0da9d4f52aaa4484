#pragma once
// Float to int32 conversions that stay defined for NaN and values beyond the int32 range.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Cubrix {

inline int32_t ClampToInt(float wholeValue) {
    if (std::isnan(wholeValue)) return 0;
    if (wholeValue <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (wholeValue >= 2147483520.0f) return std::numeric_limits<int32_t>::max();  // largest float below 2^31
    return static_cast<int32_t>(wholeValue);
}

// Toward zero: 2.9 -> 2, -2.9 -> -2.
inline int32_t TruncateToInt(float value) { return ClampToInt(std::trunc(value)); }

// To the nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline int32_t RoundToInt(float value) {
    return ClampToInt(value - std::remainder(value, 1.0f));
}

}  // namespace Cubrix
