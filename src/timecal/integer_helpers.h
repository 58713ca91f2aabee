#pragma once

#include <cstdint>

namespace lumok {

// x truncated toward zero.
std::int32_t IntegerPart(double x);

// x minus its integer part; carries the sign of x.
double FractionPart(double x);

// The largest integer not above x + 0.5 (so -2.5 rounds to -2 and 2.5 to 3).
std::int32_t RoundToInteger(double x);

}  // namespace lumok
