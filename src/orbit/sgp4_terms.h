#pragma once

#include "elements/element_set.h"
#include "orbit/sine_cosine.h"
#include "orbit/vector.h"

// The parts of the SGP4 theory that SGP4 and SDP4 share: the start-time quantities up to
// the secular rates, and the long-period, Kepler, short-period and orientation steps of
// every call. Names are the report's, in lower case.
namespace lumok {

struct Sgp4StartTerms {
    // Recovery of the original mean motion and semi-major axis.
    double cosio = 0.0;
    double theta2 = 0.0;
    double x3thm1 = 0.0;
    double eosq = 0.0;
    double betao2 = 0.0;
    double betao = 0.0;
    double xnodp = 0.0;
    double aodp = 0.0;
    // Density function, with S and QOMS2T altered for perigees below 156 km.
    double s4 = 0.0;
    double qoms24 = 0.0;
    double tsi = 0.0;
    double eta = 0.0;
    double etasq = 0.0;
    double eeta = 0.0;
    double coef = 0.0;
    double coef1 = 0.0;
    double c1 = 0.0;
    double sinio = 0.0;
    double x1mth2 = 0.0;
    double c4 = 0.0;
    double xmdot = 0.0;
    double omgdot = 0.0;
    double xnodot = 0.0;
    double xnodcf = 0.0;
    double t2cof = 0.0;
    double xlcof = 0.0;
    double aycof = 0.0;
    double x7thm1 = 0.0;
};

// The working set in model units.
Sgp4StartTerms ComputeSgp4StartTerms(const ElementSet& working);

// What the per-call steps need from the start.
struct Sgp4PeriodicCoefficients {
    double xlcof = 0.0;
    double aycof = 0.0;
    double x3thm1 = 0.0;
    double x1mth2 = 0.0;
    double x7thm1 = 0.0;
    double cosio = 0.0;
    double sinio = 0.0;
};

Sgp4PeriodicCoefficients PeriodicCoefficientsOf(const Sgp4StartTerms& terms);

// From the mean elements after the secular (and, for SDP4, deep-space) updates: semi-major
// axis a (earth radii), eccentricity e, argument of perigee omega, mean longitude xl, node
// xnode (radians) and the sine and cosine of the inclination to position (earth radii) and
// velocity (earth radii per minute), x, y, z only. Kepler's equation takes at most 10 Newton
// passes, and when they have not converged, the safeguarded solver.
void Sgp4OsculatingState(const Sgp4PeriodicCoefficients& coefficients, double a, double e, double omega, double xl,
                         double xnode, const SineCosine& inclination, Vector& position, Vector& velocity);

}  // namespace lumok
