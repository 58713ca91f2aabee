#pragma once

#include "orbit/vector.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// The observer at one instant: its earth-centred position (km) and velocity (km/s), both with
// magnitudes, its local sidereal time and the sines and cosines the look angles turn by. Made once
// for an instant, it serves every object looked at then.
struct ObserverFrame {
    Vector position;
    Vector velocity;
    double theta = 0.0;  // rad in [0, 2 pi), the local sidereal time
    double sinLatitude = 0.0;
    double cosLatitude = 1.0;
    double sinTheta = 0.0;
    double cosTheta = 1.0;
};

ObserverFrame ObserverFrameAt(JulianDate jd, const Observer& site);

}  // namespace lumok
