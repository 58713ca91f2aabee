#include "predict/doppler.h"

namespace lumok {

DopplerFrequencies DopplerShifted(double rangeRate, double downlinkMHz, double uplinkMHz) {
    const double k = (rangeRate * 1000.0 / kSpeedOfLight) * -100000000.0;
    return {k * downlinkMHz * 1e-08 + downlinkMHz, k * uplinkMHz * -1e-08 + uplinkMHz};
}

}  // namespace lumok
