#pragma once

#include <cstdint>

namespace lumok {

// The report's average propagation time, gathered for one satellite at a time.
struct CalcTimeAverage {
    std::int32_t count = 0;
    double sumMs = 0.0;
    std::int32_t catalogueNumber = 0;  // of the satellite it was gathered for
};

extern CalcTimeAverage calcTimeAverage;

// Adds the duration of the current satellite's last propagation (ms of the tick counter) and
// returns the mean. The average restarts when the tracking working set holds another satellite
// than the one it was gathered for.
double AddCalcTimeSample(double milliseconds, CalcTimeAverage& average = calcTimeAverage);

}  // namespace lumok
