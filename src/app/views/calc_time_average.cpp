#include "app/views/calc_time_average.h"

#include "app/session/tracking_state.h"

namespace lumok {

CalcTimeAverage calcTimeAverage;

double AddCalcTimeSample(double milliseconds, CalcTimeAverage& average) {
    if (trackingWorkingSet.catnr != average.catalogueNumber) {
        average.count = 0;
        average.sumMs = 0.0;
    }
    average.catalogueNumber = trackingWorkingSet.catnr;
    ++average.count;
    average.sumMs += milliseconds;
    return average.sumMs / average.count;
}

}  // namespace lumok
