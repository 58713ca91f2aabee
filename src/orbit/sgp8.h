#pragma once

#include "elements/element_set.h"
#include "orbit/sgp8_terms.h"
#include "orbit/simple_orbit.h"
#include "orbit/vector.h"

namespace lumok {

// What an SGP8 start computes.
struct Sgp8State {
    Sgp8EpochTerms epoch;
    double edot = 0.0;       // the simple-drag branch's
    Sgp8DragExpansion drag;  // only for an orbit that is not simple
};

// SGP8 started for one working set (model units). tsince in minutes; position in earth radii and
// velocity in earth radii per minute (x, y, z only).
class Sgp8 {
public:
    explicit Sgp8(const ElementSet& working);
    // On the given drag form whatever the drag: the report's own, coarser threshold chose the simple
    // form for its test set.
    Sgp8(const ElementSet& working, SimpleOrbit form);
    void Propagate(double tsince, const ElementSet& working, Vector& position, Vector& velocity) const;
    SimpleOrbit Simple() const { return simple_; }

private:
    void TakeForm(SimpleOrbit form);

    Sgp8State state_;
    SimpleOrbit simple_ = SimpleOrbit::no;
};

}  // namespace lumok
