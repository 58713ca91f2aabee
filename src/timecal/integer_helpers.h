#pragma once

#include <cstdint>
#include <limits>

namespace lumok {

// True when x truncated toward zero is a signed 32-bit integer; false for NaN, the infinities
// and anything beyond the range. Callers refuse such an x before converting it.
bool TruncatesToInteger(double x);

// True when RoundToInteger (x) is a signed 32-bit integer.
bool RoundsToInteger(double x);

// What IntegerPart and RoundToInteger answer for an x that has no such integer.
inline constexpr std::int32_t kNoInteger = std::numeric_limits<std::int32_t>::min();

// x truncated toward zero (kNoInteger when TruncatesToInteger (x) is false).
std::int32_t IntegerPart(double x);

// x minus its integer part; carries the sign of x (NaN for NaN and the infinities).
double FractionPart(double x);

// The largest integer not above x + 0.5 (so -2.5 rounds to -2 and 2.5 to 3); kNoInteger when
// RoundsToInteger (x) is false.
std::int32_t RoundToInteger(double x);

}  // namespace lumok
