// Sections:
//   Constants and the decay law's powers
//   The drag expansion
//   The terms at epoch
//   The osculating state
//   The Sgp8 object

#include "orbit/sgp8.h"

#include <algorithm>
#include <cmath>

#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/original_elements.h"
#include "orbit/sgp8_terms.h"
#include "orbit/sine_cosine.h"
#include "orbit/two_thirds_power.h"

namespace lumok {

namespace {

// Section: Constants and the decay law's powers

// The report's reference density rho0, (2.461e-5) XKMPER kg/m^2 per earth radius.
constexpr double kRho = 0.15696615;
constexpr double kHalfCk2 = 0.00027065395;
// The report scales the drag derivatives before forming PP, to stay within single precision.
constexpr double kPpScale = 1e9;
constexpr double kPpScaleSquared = 1e18;
// Ours, not the report's 2.16e-3 (about 1.5e-6 per minute): far more orbits take the full
// drag expansion.
constexpr double kSimpleDragThreshold = 1e-06;
// Ours, not the report's E6A.
constexpr double kKeplerTolerance = 1e-08;

// The decay law's TEMP^PP and TEMP^QQ, from one logarithm: half the cost of two powers. Past
// 1 / GAMMA the base turns negative; the powers are then taken of its magnitude and negated, which
// keeps XN and EM defined instead of failing.
struct DecayPowers {
    double pp = 0.0;
    double qq = 0.0;
};

DecayPowers SignedPowers(double base, double pp, double qq) {
    const double logMagnitude = std::log(std::fabs(base));
    const double sign = base < 0.0 ? -1.0 : 1.0;
    return {sign * std::exp(pp * logMagnitude), sign * std::exp(qq * logMagnitude)};
}

}  // namespace

// Section: The drag expansion

void ComputeSgp8DragExpansion(const Sgp8EpochTerms& e, Sgp8DragExpansion& drag) {
    const double eo = e.eo;
    const double eta = e.eta;
    const double eta2 = e.eta2;

    const double d6 = eta * (30.0 + 22.5 * eta2);
    const double d7 = eta * (5.0 + 12.5 * eta2);
    const double d8 = 1.0 + eta2 * (6.75 + eta2);
    const double c8 = e.d1 * d7 * e.b2;
    const double c9 = e.d5 * d8 * e.b3;
    const double edot = -e.c0 * (eta * (4.0 + eta2 + e.eosq * (15.5 + 7.0 * eta2)) + eo * (5.0 + 15.0 * eta2) +
                                 e.d1 * d6 * e.b1 + c8 * e.cos2g + c9 * e.sing);
    const double d20 = 0.5 * kTothrd * e.xndtn;
    const double aldtal = eo * edot / e.alpha2;
    const double tsdtts = 2.0 * e.aodp * e.tsi * (d20 * e.betao2 + eo * edot);
    const double etdt = (edot + eo * tsdtts) * e.tsi * kS;
    const double psdtps = -eta * etdt * e.psim2;
    const double sin2g = 2.0 * e.sing * e.cosg;
    const double c0dtc0 = d20 + 4.0 * tsdtts - aldtal - 7.0 * psdtps;
    const double c1dtc1 = e.xndtn + 4.0 * aldtal + c0dtc0;
    const double d9 = eta * (6.0 + 68.0 * e.eosq) + eo * (20.0 + 15.0 * eta2);
    const double d10 = 5.0 * eta * (4.0 + eta2) + eo * (17.0 + 68.0 * eta2);
    const double d11 = eta * (72.0 + 18.0 * eta2);
    const double d12 = eta * (30.0 + 10.0 * eta2);
    const double d13 = 5.0 + 11.25 * eta2;
    const double d14 = tsdtts - 2.0 * psdtps;
    const double d15 = 2.0 * (d20 + eo * edot / e.betao2);
    const double d1dt = e.d1 * (d14 + d15);
    const double d2dt = etdt * d11;
    const double d3dt = etdt * d12;
    const double d4dt = etdt * d13;
    const double d5dt = e.d5 * d14;
    const double c4dt = e.b2 * (d1dt * e.d3 + e.d1 * d3dt);
    const double c5dt = e.b3 * (d5dt * e.d4 + e.d5 * d4dt);
    const double d16 = d9 * etdt + d10 * edot + e.b1 * (d1dt * e.d2 + e.d1 * d2dt) + c4dt * e.cos2g + c5dt * e.sing +
                       e.xgdt1 * (e.c5 * e.cosg - 2.0 * e.c4 * sin2g);
    const double xnddt = c1dtc1 * e.xndt + e.c1 * d16;
    const double eddot =
        c0dtc0 * edot - e.c0 * ((4.0 + 3.0 * eta2 + 30.0 * e.eeta + e.eosq * (15.5 + 21.0 * eta2)) * etdt +
                                (5.0 + 15.0 * eta2 + e.eeta * (31.0 + 14.0 * eta2)) * edot +
                                e.b1 * (d1dt * d6 + e.d1 * etdt * (30.0 + 67.5 * eta2)) +
                                e.b2 * (d1dt * d7 + e.d1 * etdt * (5.0 + 37.5 * eta2)) * e.cos2g +
                                e.b3 * (d5dt * d8 + e.d5 * etdt * eta * (13.5 + 4.0 * eta2)) * e.sing +
                                e.xgdt1 * (c9 * e.cosg - 2.0 * c8 * sin2g));
    const double d25 = edot * edot;
    const double d17 = xnddt / e.xnodp - e.xndtn * e.xndtn;
    const double tsddts =
        2.0 * tsdtts * (tsdtts - d20) +
        e.aodp * e.tsi * (kTothrd * e.betao2 * d17 - 4.0 * d20 * eo * edot + 2.0 * (d25 + eo * eddot));
    const double etddt = (eddot + 2.0 * edot * tsdtts) * e.tsi * kS + tsddts * eta;
    const double d18 = tsddts - tsdtts * tsdtts;
    // The report's PSDTPS^2 / ETA2 written as (ETDT PSIM2)^2, the same quantity, so that a
    // circular orbit (ETA = 0) gets no 0 / 0.
    const double d19 = -Square(etdt * e.psim2) - eta * etddt * e.psim2 - psdtps * psdtps;
    const double d23 = etdt * etdt;
    const double d1ddt = d1dt * (d14 + d15) + e.d1 * (d18 - 2.0 * d19 + kTothrd * d17 +
                                                      2.0 * (e.alpha2 * d25 / e.betao2 + eo * eddot) / e.betao2);
    const double xntrdt =
        e.xndt * (2.0 * kTothrd * d17 + 3.0 * (d25 + eo * eddot) / e.alpha2 - 6.0 * aldtal * aldtal + 4.0 * d18 -
                  7.0 * d19) +
        c1dtc1 * xnddt +
        e.c1 *
            (c1dtc1 * d16 + d9 * etddt + d10 * eddot + d23 * (6.0 + 30.0 * e.eeta + 68.0 * e.eosq) +
             etdt * edot * (40.0 + 30.0 * eta2 + 272.0 * e.eeta) + d25 * (17.0 + 68.0 * eta2) +
             e.b1 * (d1ddt * e.d2 + 2.0 * d1dt * d2dt + e.d1 * (etddt * d11 + d23 * (72.0 + 54.0 * eta2))) +
             e.b2 * (d1ddt * e.d3 + 2.0 * d1dt * d3dt + e.d1 * (etddt * d12 + d23 * (30.0 + 30.0 * eta2))) * e.cos2g +
             e.b3 *
                 ((d5dt * d14 + e.d5 * (d18 - 2.0 * d19)) * e.d4 + 2.0 * d4dt * d5dt +
                  e.d5 * (etddt * d13 + 22.5 * eta * d23)) *
                 e.sing +
             e.xgdt1 *
                 ((7.0 * d20 + 4.0 * eo * edot / e.betao2) * (e.c5 * e.cosg - 2.0 * e.c4 * sin2g) +
                  ((2.0 * c5dt * e.cosg - 4.0 * c4dt * sin2g) - e.xgdt1 * (e.c5 * e.sing + 4.0 * e.c4 * e.cos2g))));

    const double tmnddt = xnddt * kPpScale;
    const double temp = tmnddt * tmnddt - e.xndt * kPpScaleSquared * xntrdt;
    drag.edot = edot;
    drag.pp = (temp + tmnddt * tmnddt) / temp;
    drag.gamma = -xntrdt / (xnddt * (drag.pp - 2.0));
    drag.xnd = e.xndt / (drag.pp * drag.gamma);
    if (edot == 0.0) {
        // A circular orbit with its perigee at the node (or an equatorial one): the
        // eccentricity has no decay law to fit, and the report's QQ would be infinite.
        drag.qq = 1.0;
        drag.ed = 0.0;
    } else {
        drag.qq = 1.0 - eddot / (edot * drag.gamma);
        drag.ed = edot / (drag.qq * drag.gamma);
    }
    drag.ovgpp = 1.0 / (drag.gamma * (drag.pp + 1.0));
}

// Section: The terms at epoch

void ComputeSgp8EpochTerms(const ElementSet& working, Sgp8EpochTerms& terms) {
    Sgp8EpochTerms& t = terms;
    const double eo = working.eo;
    t.eo = eo;

    const OriginalElements original = RecoverOriginalElements(working.xno, eo, working.xincl);
    t.cosi = original.cosio;
    t.theta2 = original.theta2;
    t.tthmun = original.x3thm1;
    t.eosq = original.eosq;
    t.betao2 = original.betao2;
    t.betao = original.betao;
    t.aodp = original.aodp;
    t.xnodp = original.xnodp;
    t.b = 2.0 * working.bstar / kRho;

    const double po = t.aodp * t.betao2;
    const double pom2 = 1.0 / (po * po);
    t.sini = std::sin(working.xincl);
    t.sing = std::sin(working.omegao);
    t.cosg = std::cos(working.omegao);
    t.sinio2 = std::sin(0.5 * working.xincl);
    t.cosio2 = std::cos(0.5 * working.xincl);
    const double theta4 = t.theta2 * t.theta2;
    t.unm5th = 1.0 - 5.0 * t.theta2;
    t.unmth2 = 1.0 - t.theta2;
    t.a3cof = kA3ovk2;
    const double pardt1 = kCk2Times3 * pom2 * t.xnodp;
    const double pardt2 = pardt1 * kCk2 * pom2;
    const double pardt4 = kCk4Times1p25 * pom2 * pom2 * t.xnodp;
    t.xmdt1 = 0.5 * pardt1 * t.betao * t.tthmun;
    t.xgdt1 = -0.5 * pardt1 * t.unm5th;
    t.xhdt1 = -pardt1 * t.cosi;
    t.xlldot = t.xnodp + t.xmdt1 + 0.0625 * pardt2 * t.betao * (13.0 - 78.0 * t.theta2 + 137.0 * theta4);
    t.omgdt = t.xgdt1 + 0.0625 * pardt2 * (7.0 - 114.0 * t.theta2 + 395.0 * theta4) +
              pardt4 * (3.0 - 36.0 * t.theta2 + 49.0 * theta4);
    t.xnodot = t.xhdt1 + (0.5 * pardt2 * (4.0 - 19.0 * t.theta2) + 2.0 * pardt4 * (3.0 - 7.0 * t.theta2)) * t.cosi;

    t.tsi = 1.0 / (po - kS);
    t.eta = eo * kS * t.tsi;
    t.eta2 = t.eta * t.eta;
    t.psim2 = std::fabs(1.0 / (1.0 - t.eta2));
    t.alpha2 = 1.0 + t.eosq;
    t.eeta = eo * t.eta;
    t.cos2g = 2.0 * t.cosg * t.cosg - 1.0;
    t.d5 = t.tsi * t.psim2;
    t.d1 = t.d5 / po;
    t.d2 = 12.0 + t.eta2 * (36.0 + 4.5 * t.eta2);
    t.d3 = t.eta2 * (15.0 + 2.5 * t.eta2);
    t.d4 = t.eta * (5.0 + 3.75 * t.eta2);
    t.b1 = kCk2 * t.tthmun;
    t.b2 = -kCk2 * t.unmth2;
    t.b3 = t.a3cof * t.sini;
    t.c0 = 0.5 * t.b * kRho * kQoms2t * t.xnodp * t.aodp * std::pow(t.tsi, 4.0) * std::pow(t.psim2, 3.5) /
           std::sqrt(t.alpha2);
    t.c1 = 1.5 * t.xnodp * t.alpha2 * t.alpha2 * t.c0;
    t.c4 = t.d1 * t.d3 * t.b2;
    t.c5 = t.d5 * t.d4 * t.b3;
    t.xndt = t.c1 * ((2.0 + t.eta2 * (3.0 + 34.0 * t.eosq) + 5.0 * t.eeta * (4.0 + t.eta2) + 8.5 * t.eosq) +
                     t.d1 * t.d2 * t.b1 + t.c4 * t.cos2g + t.c5 * t.sing);
    t.xndtn = t.xndt / t.xnodp;
}

// Section: The osculating state

void Sgp8OsculatingState(const Sgp8EpochTerms& terms, Sgp8MeanElements mean, double sinHalfInclination,
                         double keplerTolerance, Vector& position, Vector& velocity) {
    const Sgp8EpochTerms& t = terms;
    // Out of their domain (a decayed orbit, or a time far past the validity of the decay law)
    // the mean motion and eccentricity fall back to their epoch values: the state stays
    // finite and of the orbit's own size.
    if (!(mean.xn > 0.0) || !std::isfinite(mean.xn)) {
        mean.xn = t.xnodp;
    }
    if (!(std::fabs(mean.em) < 1.0)) {
        mean.em = t.eo;
    }
    const double xmam = mean.xmam;
    const double xn = mean.xn;
    const double em = mean.em;

    const SineCosine meanAnomaly = SineCosineOf(xmam);
    double zc2 = xmam + em * meanAnomaly.sine * (1.0 + em * meanAnomaly.cosine);
    double sine = 0.0;
    double cose = 0.0;
    double zc5 = 0.0;
    for (int pass = 0; pass < 10; ++pass) {
        const SineCosine estimate = SineCosineOf(zc2);
        sine = estimate.sine;
        cose = estimate.cosine;
        zc5 = 1.0 / (1.0 - em * cose);
        const double cape = (xmam + em * sine - zc2) * zc5 + zc2;
        if (std::fabs(cape - zc2) <= keplerTolerance) {
            break;
        }
        zc2 = cape;
    }

    const double am = TwoThirdsPower(kXke / xn);
    const double beta2m = 1.0 - em * em;
    const SineCosine perigee = SineCosineOf(mean.omgasm);
    const double sinos = perigee.sine;
    const double cosos = perigee.cosine;
    const double axnm = em * cosos;
    const double aynm = em * sinos;
    const double pm = am * beta2m;
    const double g1 = 1.0 / pm;
    const double g2 = kHalfCk2 * g1;
    const double g3 = g2 * g1;
    const double beta = std::sqrt(beta2m);
    const double g4 = 0.25 * t.a3cof * t.sini;
    const double g5 = 0.25 * t.a3cof * g1;
    const double snf = beta * sine * zc5;
    const double csf = (cose - em) * zc5;
    const double fm = ArcTanSinCos(snf, csf);
    const double snfg = snf * cosos + csf * sinos;
    const double csfg = csf * cosos - snf * sinos;
    const double sn2f2g = 2.0 * snfg * csfg;
    const double cs2f2g = 2.0 * csfg * csfg - 1.0;
    const double ecosf = em * csf;
    const double g10 = fm - xmam + em * snf;
    const double rm = pm / (1.0 + ecosf);
    const double aovr = am / rm;
    const double g13 = xn * aovr;
    const double g14 = -g13 * aovr;
    const double dr = g2 * (t.unmth2 * cs2f2g - 3.0 * t.tthmun) - g4 * snfg;
    const double diwc = 3.0 * g3 * t.sini * cs2f2g - g5 * aynm;
    const double di = diwc * t.cosi;

    const double sni2du = t.sinio2 * (g3 * (0.5 * (1.0 - 7.0 * t.theta2) * sn2f2g - 3.0 * t.unm5th * g10) -
                                      g5 * t.sini * csfg * (2.0 + ecosf)) -
                          0.5 * g5 * t.theta2 * axnm / t.cosio2;
    const double xlamb =
        fm + mean.omgasm + mean.xnodes +
        g3 * (0.5 * (1.0 + 6.0 * t.cosi - 7.0 * t.theta2) * sn2f2g - 3.0 * (t.unm5th + 2.0 * t.cosi) * g10) +
        g5 * t.sini * (t.cosi * axnm / (1.0 + t.cosi) - (2.0 + ecosf) * csfg);
    const double y4 = sinHalfInclination * snfg + csfg * sni2du + 0.5 * snfg * t.cosio2 * di;
    const double y5 = sinHalfInclination * csfg - snfg * sni2du + 0.5 * csfg * t.cosio2 * di;
    const double r = rm + dr;
    const double rdot = xn * am * em * snf / beta + g14 * (2.0 * g2 * t.unmth2 * sn2f2g + g4 * csfg);
    const double rvdot = xn * am * am * beta / rm + g14 * dr + am * g13 * t.sini * diwc;

    const SineCosine lambda = SineCosineOf(xlamb);
    const double snlamb = lambda.sine;
    const double cslamb = lambda.cosine;
    double temp = 2.0 * (y5 * snlamb - y4 * cslamb);
    const double ux = y4 * temp + cslamb;
    const double vx = y5 * temp - snlamb;
    temp = 2.0 * (y5 * cslamb + y4 * snlamb);
    const double uy = -y4 * temp + snlamb;
    const double vy = -y5 * temp + cslamb;
    // cos(I/2) of a near-retrograde-equatorial orbit; the periodics can push the radicand a
    // hair below 0.
    temp = 2.0 * std::sqrt(std::max(0.0, 1.0 - y4 * y4 - y5 * y5));
    const double uz = y4 * temp;
    const double vz = y5 * temp;

    position.x = r * ux;
    position.y = r * uy;
    position.z = r * uz;
    velocity.x = rdot * ux + rvdot * vx;
    velocity.y = rdot * uy + rvdot * vy;
    velocity.z = rdot * uz + rvdot * vz;
}

// Section: The Sgp8 object

namespace {

Sgp8State EpochStart(const ElementSet& working) {
    Sgp8State state;
    ComputeSgp8EpochTerms(working, state.epoch);
    state.edot = -kTothrd * state.epoch.xndtn * (1.0 - working.eo);
    return state;
}

}  // namespace

Sgp8::Sgp8(const ElementSet& working) : state_(EpochStart(working)) {
    TakeForm(std::fabs(state_.epoch.xndtn * kXmnpda) < kSimpleDragThreshold ? SimpleOrbit::yes : SimpleOrbit::no);
}

Sgp8::Sgp8(const ElementSet& working, SimpleOrbit form) : state_(EpochStart(working)) { TakeForm(form); }

void Sgp8::TakeForm(SimpleOrbit form) {
    simple_ = form;
    if (simple_ == SimpleOrbit::no) {
        ComputeSgp8DragExpansion(state_.epoch, state_.drag);
    }
}

void Sgp8::Propagate(double tsince, const ElementSet& working, Vector& position, Vector& velocity) const {
    const Sgp8State& state = state_;
    const Sgp8EpochTerms& e = state.epoch;

    Sgp8MeanElements mean;
    mean.xmam = FMod2Pi(working.xmo + e.xlldot * tsince);
    mean.omgasm = working.omegao + e.omgdt * tsince;
    mean.xnodes = working.xnodeo + e.xnodot * tsince;
    double z1 = 0.0;
    if (simple_ == SimpleOrbit::no) {
        const Sgp8DragExpansion& d = state.drag;
        const double temp = 1.0 - d.gamma * tsince;
        const DecayPowers powers = SignedPowers(temp, d.pp, d.qq);
        const double temp1 = powers.pp;
        mean.xn = e.xnodp + d.xnd * (1.0 - temp1);
        mean.em = working.eo + d.ed * (1.0 - powers.qq);
        z1 = d.xnd * (tsince + d.ovgpp * (temp * temp1 - 1.0));
    } else {
        mean.xn = e.xnodp + e.xndt * tsince;
        mean.em = working.eo + state.edot * tsince;
        z1 = 0.5 * e.xndt * tsince * tsince;
    }
    const double z7 = kSevenThirds * z1 / e.xnodp;
    mean.xmam = FMod2Pi(mean.xmam + z1 + z7 * e.xmdt1);
    mean.omgasm += z7 * e.xgdt1;
    mean.xnodes += z7 * e.xhdt1;

    Sgp8OsculatingState(e, mean, e.sinio2, kKeplerTolerance, position, velocity);
}

}  // namespace lumok
