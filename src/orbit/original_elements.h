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
    double xnodp = 0.0;  // radians per minute
    double aodp = 0.0;   // earth radii
};

// How the recovery rounds. The models use the report's model arithmetic: beta0^3 as the product
// beta0 beta0^2, 3 cos^2 i from cos^2 i. The front end's period, which decides between near-earth
// and deep space, keeps the report's front-end arithmetic: (1 - e^2)^1.5 through a power function
// and 3 cos^2 i as (3 cos i) cos i. The two differ in the last bits, which can move a period lying
// on the 225-minute boundary across it; only xnodp is set in that variant.
enum class RecoveryArithmetic { models, frontEndPeriod };

// xno in radians per minute, xincl in radians.
OriginalElements RecoverOriginalElements(double xno, double eo, double xincl,
                                         RecoveryArithmetic arithmetic = RecoveryArithmetic::models);

}  // namespace lumok
