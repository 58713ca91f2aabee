#pragma once

#include "elements/element_set.h"
#include "orbit/vector.h"

namespace lumok {

inline constexpr double kSevenThirds = 2.333333333333333;  // the report's 3.5 TOTHRD of Z7

// What SGP8 and SDP8 compute alike from the element set at a start: the recovered mean
// motion, the secular gravity rates and the first-order drag rate, in the report's names.
// The values after the blank line are needed only while initialising.
struct Sgp8EpochTerms {
    double eo = 0.0;
    double cosi = 0.0;
    double theta2 = 0.0;
    double tthmun = 0.0;
    double xnodp = 0.0;
    double b = 0.0;
    double sini = 0.0;
    double sinio2 = 0.0;
    double cosio2 = 0.0;
    double unm5th = 0.0;
    double unmth2 = 0.0;
    double a3cof = 0.0;
    double xmdt1 = 0.0;
    double xgdt1 = 0.0;
    double xhdt1 = 0.0;
    double xlldot = 0.0;
    double omgdt = 0.0;
    double xnodot = 0.0;
    double xndt = 0.0;
    double xndtn = 0.0;

    double eosq = 0.0;
    double betao2 = 0.0;
    double betao = 0.0;
    double aodp = 0.0;
    double sing = 0.0;
    double cosg = 0.0;
    double tsi = 0.0;
    double eta = 0.0;
    double eta2 = 0.0;
    double psim2 = 0.0;
    double alpha2 = 0.0;
    double eeta = 0.0;
    double cos2g = 0.0;
    double d1 = 0.0;
    double d2 = 0.0;
    double d3 = 0.0;
    double d4 = 0.0;
    double d5 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double b3 = 0.0;
    double c0 = 0.0;
    double c1 = 0.0;
    double c4 = 0.0;
    double c5 = 0.0;
};

// The mean elements at the time of a call, after the secular (and for SDP8 the deep-space)
// updates: mean anomaly, mean motion (radians per minute), eccentricity, argument of
// perigee and node.
struct Sgp8MeanElements {
    double xmam = 0.0;
    double xn = 0.0;
    double em = 0.0;
    double omgasm = 0.0;
    double xnodes = 0.0;
};

// SGP8's long expansion of the drag derivatives at epoch (its EDOT here is the expansion's,
// not the simple-drag one) and the power-law decay constants fitted to them: the mean motion
// follows XNODP + XND (1 - (1 - GAMMA t)^PP), the eccentricity EO + ED (1 - (1 - GAMMA t)^QQ).
struct Sgp8DragExpansion {
    double edot = 0.0;
    double pp = 0.0;
    double gamma = 0.0;
    double xnd = 0.0;
    double qq = 0.0;
    double ed = 0.0;
    double ovgpp = 0.0;
};

void ComputeSgp8EpochTerms(const ElementSet& working, Sgp8EpochTerms& terms);
void ComputeSgp8DragExpansion(const Sgp8EpochTerms& terms, Sgp8DragExpansion& drag);

// Kepler's equation, the short-period periodics and the orientation vectors. Where drag has
// carried XN to 0 or below (or out of range) it is taken as XNODP, and an EM of magnitude 1
// or more as EO, so that the state stays finite. sinHalfInclination
// is the sine of half the inclination in the first terms of Y4 and Y5 (SGP8 the epoch value,
// SDP8 the perturbed one). Position in earth radii, velocity in earth radii per minute.
void Sgp8OsculatingState(const Sgp8EpochTerms& terms, Sgp8MeanElements mean, double sinHalfInclination,
                         double keplerTolerance, Vector& position, Vector& velocity);

}  // namespace lumok
