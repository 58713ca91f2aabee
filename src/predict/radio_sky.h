#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/front_end.h"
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

// Propagates the catalogue entry afresh into the working set; the look angles are not-a-number when the
// propagation gives no orbit.
RadioSky ComputeRadioSky(JulianDate jd, ElementSet& working, std::int32_t index, Observer& site, ModelFamily family,
                         double downlinkMHz, double uplinkMHz);

}  // namespace lumok
