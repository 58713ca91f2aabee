#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/propagator.h"
#include "predict/doppler.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// What a radio and a rotator follow for one satellite at one instant: the look angles (always with azimuth, no
// refraction) and the Doppler-shifted frequencies, the same numbers as the report's.
struct RadioSky {
    LookAngles look{};
    DopplerFrequencies doppler{};
};

// The look angles are not-a-number when the propagation gives no orbit.
RadioSky ComputeRadioSky(JulianDate jd, const Propagator& satellite, Observer& site, double downlinkMHz,
                         double uplinkMHz);

}  // namespace lumok
