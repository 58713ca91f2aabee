#include "predict/radio_sky.h"

#include "orbit/not_a_number.h"
#include "sky/illumination.h"

namespace lumok {

RadioSky ComputeRadioSky(JulianDate jd, const Propagator& satellite, Observer& site, double downlinkMHz,
                         double uplinkMHz) {
    SatelliteVisibilityState state;
    SatelliteVisibility(jd, satellite, site, state);
    if (state.propagation != PropagationError::none) {
        state.look = {kNaN, kNaN, kNaN, kNaN};
    }
    return {state.look, DopplerShifted(state.look.rangeRate, downlinkMHz, uplinkMHz)};
}

}  // namespace lumok
