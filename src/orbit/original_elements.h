#pragma once

namespace lumok {

// The report's recovery of the original mean motion and semi-major axis from the element set's
// mean motion, with the epoch quantities the near-earth and deep-space models share.
struct OriginalElements {
    double cosio = 0.0;
    double theta2 = 0.0;  // cos^2 i
    double x3thm1 = 0.0;  // 3 cos^2 i - 1
    double eosq = 0.0;
    double betao2 = 0.0;  // 1 - e^2
    double betao = 0.0;
    double xnodp = 0.0;   // radians per minute
    double aodp = 0.0;    // earth radii
};

// xno in radians per minute, xincl in radians.
OriginalElements RecoverOriginalElements(double xno, double eo, double xincl);

}  // namespace lumok
