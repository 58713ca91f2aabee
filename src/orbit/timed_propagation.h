#pragma once

#include <cstdint>

#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "timecal/julian_date.h"

namespace lumok {

// A propagation with the milliseconds it took, for the report's calc-time average: two clock
// reads cost a tenth of a near-earth call, so only the report takes them.
struct TimedPropagation {
    Propagation propagation;
    std::uint32_t milliseconds = 0;
};

TimedPropagation TimedAt(const Propagator& satellite, JulianDate jd);

}  // namespace lumok
