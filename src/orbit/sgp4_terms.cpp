#include "orbit/sgp4_terms.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/kepler_safeguard.h"
#include "orbit/original_elements.h"

namespace lumok {

Sgp4StartTerms ComputeSgp4StartTerms(const ElementSet& working) {
    const double xno = working.xno;
    const double eo = working.eo;
    const double xincl = working.xincl;
    const double omegao = working.omegao;
    const double bstar = working.bstar;
    Sgp4StartTerms t;

    const OriginalElements original = RecoverOriginalElements(xno, eo, xincl);
    t.cosio = original.cosio;
    t.theta2 = original.theta2;
    t.x3thm1 = original.x3thm1;
    t.eosq = original.eosq;
    t.betao2 = original.betao2;
    t.betao = original.betao;
    t.xnodp = original.xnodp;
    t.aodp = original.aodp;

    t.s4 = kS;
    t.qoms24 = kQoms2t;
    const double perige = (t.aodp * (1.0 - eo) - kAe) * kXkmper;
    if (perige < 156.0) {
        double s4km = perige - 78.0;
        if (perige <= 98.0) {
            s4km = 20.0;
        }
        t.qoms24 = std::pow((120.0 - s4km) * kAe / kXkmper, 4.0);
        t.s4 = s4km / kXkmper + kAe;
    }

    const double pinvsq = 1.0 / (t.aodp * t.aodp * t.betao2 * t.betao2);
    t.tsi = 1.0 / (t.aodp - t.s4);
    t.eta = t.aodp * eo * t.tsi;
    t.etasq = t.eta * t.eta;
    t.eeta = eo * t.eta;
    const double psisq = std::fabs(1.0 - t.etasq);
    t.coef = t.qoms24 * std::pow(t.tsi, 4.0);
    t.coef1 = t.coef / std::pow(psisq, 3.5);
    const double c2 = t.coef1 * t.xnodp *
                      (t.aodp * (1.0 + 1.5 * t.etasq + t.eeta * (4.0 + t.etasq)) +
                       kCk2Times0p75 * t.tsi / psisq * t.x3thm1 * (8.0 + 3.0 * t.etasq * (8.0 + t.etasq)));
    t.c1 = bstar * c2;
    t.sinio = std::sin(xincl);
    t.x1mth2 = 1.0 - t.theta2;
    t.c4 = 2.0 * t.xnodp * t.coef1 * t.aodp * t.betao2 *
           (t.eta * (2.0 + 0.5 * t.etasq) + eo * (0.5 + 2.0 * t.etasq) -
            kCk2Times2 * t.tsi / (t.aodp * psisq) *
                (-3.0 * t.x3thm1 * (1.0 - 2.0 * t.eeta + t.etasq * (1.5 - 0.5 * t.eeta)) +
                 0.75 * t.x1mth2 * (2.0 * t.etasq - t.eeta * (1.0 + t.etasq)) * std::cos(2.0 * omegao)));
    const double theta4 = t.theta2 * t.theta2;
    const double temp1 = kCk2Times3 * pinvsq * t.xnodp;
    const double temp2 = temp1 * kCk2 * pinvsq;
    const double temp3 = kCk4Times1p25 * pinvsq * pinvsq * t.xnodp;
    t.xmdot = t.xnodp + 0.5 * temp1 * t.betao * t.x3thm1 +
              0.0625 * temp2 * t.betao * (13.0 - 78.0 * t.theta2 + 137.0 * theta4);
    const double x1m5th = 1.0 - 5.0 * t.theta2;
    t.omgdot = -0.5 * temp1 * x1m5th + 0.0625 * temp2 * (7.0 - 114.0 * t.theta2 + 395.0 * theta4) +
               temp3 * (3.0 - 36.0 * t.theta2 + 49.0 * theta4);
    const double xhdot1 = -temp1 * t.cosio;
    t.xnodot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * t.theta2) + 2.0 * temp3 * (3.0 - 7.0 * t.theta2)) * t.cosio;
    t.xnodcf = 3.5 * t.betao2 * xhdot1 * t.c1;
    t.t2cof = 1.5 * t.c1;
    t.xlcof = 0.125 * kA3ovk2 * t.sinio * (3.0 + 5.0 * t.cosio) / (1.0 + t.cosio);
    t.aycof = 0.25 * kA3ovk2 * t.sinio;
    t.x7thm1 = 7.0 * t.theta2 - 1.0;
    return t;
}

Sgp4PeriodicCoefficients PeriodicCoefficientsOf(const Sgp4StartTerms& terms) {
    return {terms.xlcof, terms.aycof, terms.x3thm1, terms.x1mth2, terms.x7thm1, terms.cosio, terms.sinio};
}

void Sgp4OsculatingState(const Sgp4PeriodicCoefficients& k, double a, double e, double omega, double xl, double xnode,
                         const SineCosine& inclination, Vector& position, Vector& velocity) {
    const double beta = std::sqrt(1.0 - e * e);
    const double rootA = std::sqrt(a);
    const double xn = kXke / (a * rootA);

    // Long-period periodics.
    const SineCosine perigee = SineCosineOf(omega);
    const double axn = e * perigee.cosine;
    double temp = 1.0 / (a * beta * beta);
    const double xll = temp * k.xlcof * axn;
    const double aynl = temp * k.aycof;
    const double xlt = xl + xll;
    const double ayn = e * perigee.sine + aynl;

    // Kepler's equation for E + omega.
    const double capu = FMod2Pi(xlt - xnode);
    double estimate = capu;
    double sinepw = 0.0;
    double cosepw = 0.0;
    bool converged = false;
    for (int pass = 0; pass < 10 && !converged; ++pass) {
        const SineCosine ofEstimate = SineCosineOf(estimate);
        sinepw = ofEstimate.sine;
        cosepw = ofEstimate.cosine;
        const double epw =
            (capu - ayn * cosepw + axn * sinepw - estimate) / (1.0 - axn * cosepw - ayn * sinepw) + estimate;
        if (std::fabs(epw - estimate) <= kE6a) {
            converged = true;
        } else {
            estimate = epw;
        }
    }
    if (!converged) {
        estimate = SolveKeplerSafeguarded(capu, axn, ayn, estimate);
        const SineCosine solution = SineCosineOf(estimate);
        sinepw = solution.sine;
        cosepw = solution.cosine;
    }

    // Short-period preliminary quantities.
    const double ecose = axn * cosepw + ayn * sinepw;
    const double esine = axn * sinepw - ayn * cosepw;
    const double elsq = axn * axn + ayn * ayn;
    temp = 1.0 - elsq;
    const double pl = a * temp;
    const double r = a * (1.0 - ecose);
    double temp1 = 1.0 / r;
    const double rdot = kXke * rootA * esine * temp1;
    const double rfdot = kXke * std::sqrt(pl) * temp1;
    double temp2 = a * temp1;
    const double betal = std::sqrt(temp);
    const double temp3 = 1.0 / (1.0 + betal);
    // The sine and cosine of the argument of latitude u: no angle is formed, the corrections below
    // turn the pair.
    const double cosu = temp2 * (cosepw - axn + ayn * esine * temp3);
    const double sinu = temp2 * (sinepw - ayn - axn * esine * temp3);
    const double sin2u = 2.0 * sinu * cosu;
    const double cos2u = 2.0 * cosu * cosu - 1.0;
    temp = 1.0 / pl;
    temp1 = kCk2 * temp;
    temp2 = temp1 * temp;

    // Short-period periodics.
    const double rk = r * (1.0 - 1.5 * temp2 * betal * k.x3thm1) + 0.5 * temp1 * k.x1mth2 * cos2u;
    const SineCosine uk = TurnedBy({sinu, cosu}, -0.25 * temp2 * k.x7thm1 * sin2u);
    const double xnodek = xnode + 1.5 * temp2 * k.cosio * sin2u;
    const SineCosine xinck = TurnedBy(inclination, 1.5 * temp2 * k.cosio * k.sinio * cos2u);
    const double rdotk = rdot - xn * temp1 * k.x1mth2 * sin2u;
    const double rfdotk = rfdot + xn * temp1 * (k.x1mth2 * cos2u + 1.5 * k.x3thm1);

    // Orientation vectors.
    const double sinuk = uk.sine;
    const double cosuk = uk.cosine;
    const double sinik = xinck.sine;
    const double cosik = xinck.cosine;
    const SineCosine nodek = SineCosineOf(xnodek);
    const double sinnok = nodek.sine;
    const double cosnok = nodek.cosine;
    const double xmx = -sinnok * cosik;
    const double xmy = cosnok * cosik;
    const double ux = xmx * sinuk + cosnok * cosuk;
    const double uy = xmy * sinuk + sinnok * cosuk;
    const double uz = sinik * sinuk;
    const double vx = xmx * cosuk - cosnok * sinuk;
    const double vy = xmy * cosuk - sinnok * sinuk;
    const double vz = sinik * cosuk;

    position.x = rk * ux;
    position.y = rk * uy;
    position.z = rk * uz;
    velocity.x = rdotk * ux + rfdotk * vx;
    velocity.y = rdotk * uy + rfdotk * vy;
    velocity.z = rdotk * uz + rfdotk * vz;
}

}  // namespace lumok
