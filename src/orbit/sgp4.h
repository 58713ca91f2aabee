#pragma once

#include "elements/element_set.h"
#include "orbit/sgp4_terms.h"
#include "orbit/simple_orbit.h"
#include "orbit/vector.h"

namespace lumok {

// What an SGP4 start computes; the values depend on the element set only.
struct Sgp4State {
    Sgp4PeriodicCoefficients periodic;
    double xnodp = 0.0;
    double aodp = 0.0;
    double eta = 0.0;
    double c1 = 0.0;
    double c4 = 0.0;
    double c5 = 0.0;
    double omgcof = 0.0;
    double xmcof = 0.0;
    double xnodcf = 0.0;
    double t2cof = 0.0;
    double delmo = 0.0;
    double sinmo = 0.0;
    double xmdot = 0.0;
    double omgdot = 0.0;
    double xnodot = 0.0;
    // Only for an orbit that is not simple.
    double d2 = 0.0;
    double d3 = 0.0;
    double d4 = 0.0;
    double t3cof = 0.0;
    double t4cof = 0.0;
    double t5cof = 0.0;
};

// SGP4 started for one working set (model units). tsince in minutes; position in earth radii and
// velocity in earth radii per minute (x, y, z only).
class Sgp4 {
public:
    explicit Sgp4(const ElementSet& working);
    void Propagate(double tsince, const ElementSet& working, Vector& position, Vector& velocity) const;
    SimpleOrbit Simple() const { return simple_; }

private:
    Sgp4State state_;
    SimpleOrbit simple_ = SimpleOrbit::no;
};

}  // namespace lumok
