#include "timecal/integer_helpers.h"

#include <cmath>

namespace lumok {
namespace {

// The doubles whose truncation lies in the 32-bit range: (-2^31 - 1, 2^31).
constexpr double kBelowSmallest = -2147483649.0;
constexpr double kAboveLargest = 2147483648.0;

}  // namespace

bool TruncatesToInteger(double x) { return x > kBelowSmallest && x < kAboveLargest; }

bool RoundsToInteger(double x) { return TruncatesToInteger(std::floor(x + 0.5)); }

std::int32_t IntegerPart(double x) { return TruncatesToInteger(x) ? static_cast<std::int32_t>(x) : kNoInteger; }

// The same as x minus IntegerPart (x) wherever that is an integer, and defined beyond.
double FractionPart(double x) { return x - std::trunc(x); }

std::int32_t RoundToInteger(double x) {
    return RoundsToInteger(x) ? static_cast<std::int32_t>(std::floor(x + 0.5)) : kNoInteger;
}

}  // namespace lumok
