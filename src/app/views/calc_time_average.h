#pragma once

#include <cstdint>

namespace lumok {

// The report's average propagation time, gathered for one satellite at a time.
struct CalcTimeAverage {
    std::int32_t count = 0;
    double sumMs = 0.0;
    std::int32_t catalogueNumber = 0;  // of the satellite it was gathered for
};

// Adds the duration of a propagation of the satellite with that catalogue number (ms of the tick counter)
// and returns the mean. The average restarts when the sample is another satellite's than the one it was
// gathered for.
double AddCalcTimeSample(double milliseconds, std::int32_t catalogueNumber, CalcTimeAverage& average);

}  // namespace lumok
