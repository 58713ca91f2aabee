#pragma once

#include <variant>

#include "elements/element_set.h"
#include "orbit/constants.h"
#include "orbit/front_end.h"
#include "orbit/propagation.h"
#include "orbit/sdp4.h"
#include "orbit/sdp8.h"
#include "orbit/sgp4.h"
#include "orbit/sgp8.h"
#include "orbit/simple_orbit.h"
#include "timecal/julian_date.h"

namespace lumok {

// One satellite's model, started: made from its element set (file units) and the family, which
// with the set's period chooses SGP4 or SDP4, SGP8 or SDP8. Holds everything the model computes
// at its start, so that any number of satellites can be propagated side by side, each from its
// own value, one thread per value.
//
// At answers as a fresh start would, whatever was asked before. ContinueTo is the report's
// running form for a sequence of times: the deep-space models' resonance integrator goes on
// from the time of the call before, and their lunar-solar periodics are reused within 30
// minutes of the time they were computed for. Near-earth models answer both alike.
class Propagator {
public:
    Propagator(const ElementSet& entry, ModelFamily family);

    Propagation At(JulianDate jd) const;
    Propagation At(MinutesSinceEpoch time) const;
    Propagation ContinueTo(JulianDate jd);
    Propagation ContinueTo(MinutesSinceEpoch time);
    // ContinueTo's next call as a fresh start's.
    void Restart();

    // The element set in model units, with its period and deep-space flag.
    const ElementSet& WorkingSet() const { return working_; }
    ModelFamily Family() const { return family_; }
    // The epoch as a Julian date.
    JulianDate Epoch() const { return epoch_; }
    // The model's drag form; SDP4 and SDP8 always take the simple one's terms.
    SimpleOrbit Simple() const;

    using Models = std::variant<std::monostate, Sgp4, Sdp4, Sgp8, Sdp8>;

private:
    MinutesSinceEpoch SinceEpoch(JulianDate jd) const { return {(jd - epoch_) * kXmnpda}; }
    Propagation PropagateWith(MinutesSinceEpoch time, DeepSpaceHistory& history) const;

    ElementSet working_;
    ModelFamily family_;
    JulianDate epoch_;
    Models model_;
    DeepSpaceHistory history_;  // ContinueTo's, for SDP4 and SDP8
};

}  // namespace lumok
