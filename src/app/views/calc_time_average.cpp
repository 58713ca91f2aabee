/*
 * Keeps a running mean of propagation times as a count and a sum, starting afresh when the
 * catalogue number changes.
 */
#include "app/views/calc_time_average.h"

namespace lumok {

double AddCalcTimeSample(double milliseconds, std::int32_t catalogueNumber, CalcTimeAverage& average) {
    if (catalogueNumber != average.catalogueNumber) {
        average.count = 0;
        average.sumMs = 0.0;
    }
    average.catalogueNumber = catalogueNumber;
    ++average.count;
    average.sumMs += milliseconds;
    return average.sumMs / average.count;
}

}  // namespace lumok
