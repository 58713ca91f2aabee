#include "timecal/integer_helpers.h"

#include <cmath>

namespace lumok {

std::int32_t IntegerPart(double x) { return static_cast<std::int32_t>(x); }

double FractionPart(double x) { return x - IntegerPart(x); }

std::int32_t RoundToInteger(double x) { return static_cast<std::int32_t>(std::floor(x + 0.5)); }

}  // namespace lumok
