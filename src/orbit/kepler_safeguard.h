#pragma once

// The fallback for Kepler's equation of the SGP4 theory when its ten Newton passes have not
// converged, as happens at eccentricities near 1. Only such calls reach it, so every solution
// that converges in the ten passes keeps its bits.
namespace lumok {

// Solves capu = U - axn sin U + ayn cos U for U (the eccentric anomaly plus the argument of
// perigee, radians), starting from estimate: Newton's steps, replaced by halving whenever a step
// would leave the bracket [capu - e, capu + e] (e = sqrt(axn^2 + ayn^2)) that holds the root.
// Stops when a step is 1e-06 or less; not-a-number input gives not-a-number.
double SolveKeplerSafeguarded(double capu, double axn, double ayn, double estimate);

}  // namespace lumok
