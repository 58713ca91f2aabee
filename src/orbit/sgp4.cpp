#include "orbit/sgp4.h"

#include <cmath>

#include "orbit/constants.h"
#include "orbit/sgp4_terms.h"
#include "orbit/sine_cosine.h"

namespace lumok {
namespace {

double Cube(double x) { return x * x * x; }

}  // namespace

Sgp4::Sgp4(const ElementSet& working) {
    const Sgp4StartTerms t = ComputeSgp4StartTerms(working);
    const double eo = working.eo;
    const double bstar = working.bstar;

    // Perigee below 220 km: linear in sqrt(a), quadratic in mean anomaly, no C3, delta omega
    // or delta M.
    simple_ = t.aodp * (1.0 - eo) < kSimpleOrbitPerigee ? SimpleOrbit::yes : SimpleOrbit::no;

    Sgp4State& s = state_;
    s.periodic = PeriodicCoefficientsOf(t);
    s.xnodp = t.xnodp;
    s.aodp = t.aodp;
    s.eta = t.eta;
    s.c1 = t.c1;
    s.c4 = t.c4;
    s.c5 = 2.0 * t.coef1 * t.aodp * t.betao2 * (1.0 + 2.75 * (t.etasq + t.eeta) + t.eeta * t.etasq);
    // C3 and XMCOF divide by EO and EO ETA: for a circular orbit both terms are dropped, so
    // that delta omega and delta M vanish instead of becoming not-a-number.
    const double c3 = eo == 0.0 ? 0.0 : t.coef * t.tsi * kA3ovk2 * t.xnodp * t.sinio / eo;
    s.omgcof = bstar * c3 * std::cos(working.omegao);
    s.xmcof = eo == 0.0 ? 0.0 : -kTothrd * t.coef * bstar / t.eeta;
    s.xnodcf = t.xnodcf;
    s.t2cof = t.t2cof;
    // With the calls' sine and cosine, so that delta M and the C5 term start from 0.
    const SineCosine meanAnomaly = SineCosineOf(working.xmo);
    s.delmo = Cube(1.0 + t.eta * meanAnomaly.cosine);
    s.sinmo = meanAnomaly.sine;
    s.xmdot = t.xmdot;
    s.omgdot = t.omgdot;
    s.xnodot = t.xnodot;
    if (simple_ == SimpleOrbit::no) {
        const double c1sq = t.c1 * t.c1;
        s.d2 = 4.0 * t.aodp * t.tsi * c1sq;
        const double temp = s.d2 * t.tsi * t.c1 / 3.0;
        s.d3 = (17.0 * t.aodp + t.s4) * temp;
        s.d4 = 0.5 * temp * t.aodp * t.tsi * (221.0 * t.aodp + 31.0 * t.s4) * t.c1;
        s.t3cof = s.d2 + 2.0 * c1sq;
        s.t4cof = 0.25 * (3.0 * s.d3 + t.c1 * (12.0 * s.d2 + 10.0 * c1sq));
        s.t5cof = 0.2 * (3.0 * s.d4 + 12.0 * t.c1 * s.d3 + 6.0 * s.d2 * s.d2 + 15.0 * c1sq * (2.0 * s.d2 + c1sq));
    }
}

void Sgp4::Propagate(double tsince, const ElementSet& working, Vector& position, Vector& velocity) const {
    const Sgp4State& s = state_;

    // Secular gravity and atmospheric drag.
    const double xmdf = working.xmo + s.xmdot * tsince;
    const double omgadf = working.omegao + s.omgdot * tsince;
    const double xnoddf = working.xnodeo + s.xnodot * tsince;
    double omega = omgadf;
    double xmp = xmdf;
    const double tsq = tsince * tsince;
    const double xnode = xnoddf + s.xnodcf * tsq;
    double tempa = 1.0 - s.c1 * tsince;
    double tempe = working.bstar * s.c4 * tsince;
    double templ = s.t2cof * tsq;
    double sinxmp = 0.0;
    if (simple_ == SimpleOrbit::no) {
        const double delomg = s.omgcof * tsince;
        const SineCosine meanAnomaly = SineCosineOf(xmdf);
        const double delm = s.xmcof * (Cube(1.0 + s.eta * meanAnomaly.cosine) - s.delmo);
        const double temp = delomg + delm;
        xmp = xmdf + temp;
        omega = omgadf - temp;
        sinxmp = TurnedBy(meanAnomaly, temp).sine;
        const double tcube = tsq * tsince;
        const double tfour = tsince * tcube;
        tempa = tempa - s.d2 * tsq - s.d3 * tcube - s.d4 * tfour;
        tempe = tempe + working.bstar * s.c5 * (sinxmp - s.sinmo);
        templ = templ + s.t3cof * tcube + tfour * (s.t4cof + tsince * s.t5cof);
    }
    const double a = s.aodp * Square(tempa);
    const double e = working.eo - tempe;
    const double xl = xmp + omega + xnode + s.xnodp * templ;

    Sgp4OsculatingState(s.periodic, a, e, omega, xl, xnode, {s.periodic.sinio, s.periodic.cosio}, position, velocity);
}

}  // namespace lumok
