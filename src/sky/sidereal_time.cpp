#include "sky/sidereal_time.h"

#include <cmath>

#include "orbit/angles.h"
#include "timecal/integer_helpers.h"

namespace lumok {

// The IAU 1982 expression for the sidereal time at 0h UT, plus the rotation since.
double GreenwichSiderealTime(JulianDate jd) {
    const double ut = FractionPart(jd + 0.5);
    const double jd0 = jd - ut;
    const double t = (jd0 - 2451545.0) / 36525.0;
    double seconds = 24110.54841 + t * (8640184.812866 + t * (0.093104 - t * 6.2e-6)) + 86636.555366976 * ut;
    seconds = std::fmod(seconds, 86400.0);
    if (seconds < 0.0) {
        seconds += 86400.0;
    }
    return kTwoPi * seconds / 86400.0;
}

}  // namespace lumok
