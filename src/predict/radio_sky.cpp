#include "predict/radio_sky.h"

#include "orbit/not_a_number.h"
#include "sky/illumination.h"

namespace lumok {

RadioSky ComputeRadioSky(JulianDate jd, ElementSet& working, std::int32_t index, Observer& site, ModelFamily family,
                         double downlinkMHz, double uplinkMHz) {
    SatelliteVisibilityState state;
    SatelliteVisibility(jd, working, index, site, family, state);
    if (state.propagationMs == kNoPropagation) {
        state.look = {kNaN, kNaN, kNaN, kNaN};
    }
    return {state.look, DopplerShifted(state.look.rangeRate, downlinkMHz, uplinkMHz)};
}

}  // namespace lumok
