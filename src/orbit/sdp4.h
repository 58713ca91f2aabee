#pragma once

#include "elements/element_set.h"
#include "orbit/deep_space.h"
#include "orbit/sgp4_terms.h"
#include "orbit/vector.h"

namespace lumok {

// What an SDP4 start computes besides the deep-space routine's own part.
struct Sdp4State {
    Sgp4PeriodicCoefficients periodic;
    double c1 = 0.0;
    double c4 = 0.0;
    double xnodcf = 0.0;
    double t2cof = 0.0;
    DeepSpaceArguments block;  // fields eqsq to xnodp hold this start's values
};

// SDP4 started for one working set (model units). tsince in minutes; position in earth radii and
// velocity in earth radii per minute (x, y, z only). The history carries the deep-space routine's
// integrator and periodics from the call before (StartingHistory: a fresh start's).
class Sdp4 {
public:
    explicit Sdp4(const ElementSet& working);
    DeepSpaceHistory StartingHistory() const { return deepSpace_.StartingHistory(); }
    void Propagate(double tsince, const ElementSet& working, DeepSpaceHistory& history, Vector& position,
                   Vector& velocity) const;

private:
    Sdp4State state_;
    DeepSpace deepSpace_;
};

}  // namespace lumok
