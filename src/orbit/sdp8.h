#pragma once

#include "elements/element_set.h"
#include "orbit/deep_space.h"
#include "orbit/sgp8_terms.h"
#include "orbit/vector.h"

namespace lumok {

// What an SDP8 start computes besides the deep-space routine's own part.
struct Sdp8State {
    Sgp8EpochTerms epoch;
    double edot = 0.0;
    DeepSpaceArguments block;  // SDP8's own, apart from SDP4's
};

// SDP8 started for one working set (model units). tsince in minutes; position in earth radii and
// velocity in earth radii per minute (x, y, z only). The history carries the deep-space routine's
// integrator and periodics from the call before (StartingHistory: a fresh start's).
class Sdp8 {
public:
    explicit Sdp8(const ElementSet& working);
    DeepSpaceHistory StartingHistory() const { return deepSpace_.StartingHistory(); }
    void Propagate(double tsince, const ElementSet& working, DeepSpaceHistory& history, Vector& position,
                   Vector& velocity) const;

private:
    Sdp8State state_;
    DeepSpace deepSpace_;
};

}  // namespace lumok
