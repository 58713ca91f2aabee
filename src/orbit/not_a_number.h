#pragma once

#include <limits>

namespace lumok {

// The value of an output that could not be computed, and of an option not given.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace lumok
