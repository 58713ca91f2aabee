// Sections:
//   Constants
//   The lunar and solar terms
//   The resonance terms at epoch
//   The start
//   The resonance integrator's rates
//   The secular part
//   The periodic part
//   The DeepSpace object

#include "orbit/deep_space.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "orbit/sine_cosine.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

// Section: Constants

// The report's constants.
constexpr double kZns = 1.19459e-05;
constexpr double kC1ss = 2.9864797e-06;
constexpr double kZes = 0.01675;
constexpr double kTwoZes = 0.0335;
constexpr double kZnl = 0.00015835218;
constexpr double kC1l = 4.7968065e-07;
constexpr double kZel = 0.0549;
constexpr double kTwoZel = 0.1098;
constexpr double kZcosis = 0.91744867;
constexpr double kZsinis = 0.39785416;
constexpr double kZsings = -0.98088458;
constexpr double kZcosgs = 0.1945905;
constexpr double kQ22 = 1.7891679e-06;
constexpr double kQ31 = 2.1460748e-06;
constexpr double kQ33 = 2.2123015e-07;
constexpr double kG22 = 5.7686396;
constexpr double kG32 = 0.95240898;
constexpr double kG44 = 1.8014998;
constexpr double kG52 = 1.050833;
constexpr double kG54 = 4.4108898;
constexpr double kRoot22 = 1.7891679e-06;
constexpr double kRoot32 = 3.7393792e-07;
constexpr double kRoot44 = 7.3636953e-09;
constexpr double kRoot52 = 1.1428639e-07;
constexpr double kRoot54 = 2.1765803e-09;
constexpr double kThdt = 0.0043752691;  // earth rotation, radians per minute
constexpr double kFasx2 = 0.13130908;
constexpr double kFasx4 = 2.8843198;
constexpr double kFasx6 = 0.37448087;
constexpr double kStepp = 720.0;
constexpr double kStepn = -720.0;
constexpr double kStep2 = 259200.0;  // kStepp^2 / 2
constexpr double kThreeDegrees = 0.052359877;
constexpr double kLyddaneInclination = 0.2;
constexpr double kPeriodicReuseMinutes = 30.0;
constexpr double kJulianDate1950Jan0 = 2433281.5;

// Section: The lunar and solar terms

// One body's secular rates and periodic coefficients.
struct BodyTerms {
    double se = 0.0;
    double si = 0.0;
    double sl = 0.0;
    double sgh = 0.0;
    double sh = 0.0;
    BodyCoefficients coefficients;
};

// SH / SINIQ, where SH is already 0 below 3 degrees: at an inclination of exactly 0 the
// quotient 0 / 0 is taken as 0.
double OverSiniq(double sh, double siniq) { return siniq == 0.0 ? 0.0 : sh / siniq; }

LunarDay ComputeLunarDay(double day) {
    LunarDay m;
    const double xnodce = 4.5236020 - 9.2422029e-4 * day;
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    m.zcosil = 0.91375164 - 0.03568096 * ctem;
    m.zsinil = std::sqrt(1.0 - m.zcosil * m.zcosil);
    m.zsinhl = 0.089683511 * stem / m.zsinil;
    m.zcoshl = std::sqrt(1.0 - m.zsinhl * m.zsinhl);
    const double c = 4.7199672 + 0.22997150 * day;
    const double gam = 5.8351514 + 0.0019443680 * day;
    m.zmol = FMod2Pi(c - gam);
    double zx = 0.39785416 * stem / m.zsinil;
    const double zy = m.zcoshl * ctem + 0.91744867 * m.zsinhl * stem;
    zx = ArcTanSinCos(zx, zy);
    zx = gam + zx - xnodce;
    m.zcosgl = std::cos(zx);
    m.zsingl = std::sin(zx);
    m.zmos = FMod2Pi(6.2565837 + 0.017201977 * day);
    return m;
}

BodyTerms ComputeBodyTerms(const DeepSpaceState& deep, const DeepSpaceArguments& b, double eq, double xnoi,
                           double zcosg, double zsing, double zcosi, double zsini, double zcosh, double zsinh,
                           double cc, double zn, double ze) {
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    const double a2 = b.cosiq * a7 + b.siniq * a8;
    const double a4 = b.cosiq * a9 + b.siniq * a10;
    const double a5 = -b.siniq * a7 + b.cosiq * a8;
    const double a6 = -b.siniq * a9 + b.cosiq * a10;

    const double x1 = a1 * b.cosomo + a2 * b.sinomo;
    const double x2 = a3 * b.cosomo + a4 * b.sinomo;
    const double x3 = -a1 * b.sinomo + a2 * b.cosomo;
    const double x4 = -a3 * b.sinomo + a4 * b.cosomo;
    const double x5 = a5 * b.sinomo;
    const double x6 = a6 * b.sinomo;
    const double x7 = a5 * b.cosomo;
    const double x8 = a6 * b.cosomo;

    const double eqsq = b.eqsq;
    const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * eqsq;
    double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * eqsq;
    double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * eqsq;
    const double z11 = -6.0 * a1 * a5 + eqsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    const double z12 = -6.0 * (a1 * a6 + a3 * a5) + eqsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    const double z13 = -6.0 * a3 * a6 + eqsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    const double z21 = 6.0 * a2 * a5 + eqsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    const double z22 = 6.0 * (a4 * a5 + a2 * a6) + eqsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    const double z23 = 6.0 * a4 * a6 + eqsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    z1 = z1 + z1 + b.bsq * z31;
    z2 = z2 + z2 + b.bsq * z32;
    z3 = z3 + z3 + b.bsq * z33;
    const double s3 = cc * xnoi;
    const double s2 = -0.5 * s3 / b.rteqsq;
    const double s4 = s3 * b.rteqsq;
    const double s1 = -15.0 * eq * s4;
    const double s5 = x1 * x3 + x2 * x4;
    const double s6 = x2 * x3 + x1 * x4;
    const double s7 = x2 * x4 - x1 * x3;

    BodyTerms t;
    t.se = s1 * zn * s5;
    t.si = s2 * zn * (z11 + z13);
    t.sl = -zn * s3 * (z1 + z3 - 14.0 - 6.0 * eqsq);
    t.sgh = s4 * zn * (z31 + z33 - 6.0);
    t.sh = -zn * s2 * (z21 + z23);
    if (deep.xqncl < kThreeDegrees) {
        t.sh = 0.0;
    }
    BodyCoefficients& k = t.coefficients;
    k.e2 = 2.0 * s1 * s6;
    k.e3 = 2.0 * s1 * s7;
    k.i2 = 2.0 * s2 * z12;
    k.i3 = 2.0 * s2 * (z13 - z11);
    k.l2 = -2.0 * s3 * z2;
    k.l3 = -2.0 * s3 * (z3 - z1);
    k.l4 = -2.0 * s3 * (-21.0 - 9.0 * eqsq) * ze;
    k.gh2 = 2.0 * s4 * z32;
    k.gh3 = 2.0 * s4 * (z33 - z31);
    k.gh4 = -18.0 * s4 * ze;
    k.h2 = -2.0 * s2 * z22;
    k.h3 = -2.0 * s2 * (z23 - z21);
    return t;
}

// Section: The resonance terms at epoch

void InitialiseSynchronousResonance(DeepSpaceState& s, const DeepSpaceArguments& b, double aqnv, double xmao,
                                    double xnodeo, double omegao, double xpidot, double& bfact) {
    s.iresfl = 1;
    s.isynfl = 1;
    const double g200 = 1.0 + b.eqsq * (-2.5 + 0.8125 * b.eqsq);
    const double g310 = 1.0 + 2.0 * b.eqsq;
    const double g300 = 1.0 + b.eqsq * (-6.0 + 6.60937 * b.eqsq);
    const double f220 = 0.75 * (1.0 + b.cosiq) * (1.0 + b.cosiq);
    const double f311 = 0.9375 * b.siniq * b.siniq * (1.0 + 3.0 * b.cosiq) - 0.75 * (1.0 + b.cosiq);
    double f330 = 1.0 + b.cosiq;
    f330 = 1.875 * f330 * f330 * f330;
    const double del1 = 3.0 * s.xnq * s.xnq * aqnv * aqnv;
    s.del2 = 2.0 * del1 * f220 * g200 * kQ22;
    s.del3 = 3.0 * del1 * f330 * g300 * kQ33 * aqnv;
    s.del1 = del1 * f311 * g310 * kQ31 * aqnv;
    s.xlamo = xmao + xnodeo + omegao - s.thgr;
    bfact = b.xlldot + xpidot - kThdt;
    bfact = bfact + s.ssl + s.ssg + s.ssh;
}

void InitialiseTwelveHourResonance(DeepSpaceState& s, const DeepSpaceArguments& b, double eq, double aqnv, double xmao,
                                   double xnodeo, double& bfact) {
    s.iresfl = 1;
    const double eqsq = b.eqsq;
    const double eoc = eq * eqsq;
    const double g201 = -0.306 - (eq - 0.64) * 0.440;
    double g211 = 0.0;
    double g310 = 0.0;
    double g322 = 0.0;
    double g410 = 0.0;
    double g422 = 0.0;
    double g520 = 0.0;
    if (eq <= 0.65) {
        g211 = 3.616 - 13.247 * eq + 16.290 * eqsq;
        g310 = -19.302 + 117.390 * eq - 228.419 * eqsq + 156.591 * eoc;
        g322 = -18.9068 + 109.7927 * eq - 214.6334 * eqsq + 146.5816 * eoc;
        g410 = -41.122 + 242.694 * eq - 471.094 * eqsq + 313.953 * eoc;
        g422 = -146.407 + 841.880 * eq - 1629.014 * eqsq + 1083.435 * eoc;
        g520 = -532.114 + 3017.977 * eq - 5740.0 * eqsq + 3708.276 * eoc;
    } else {
        g211 = -72.099 + 331.819 * eq - 508.738 * eqsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * eq - 2415.925 * eqsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * eq - 2366.899 * eqsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * eq - 7193.992 * eqsq + 3651.957 * eoc;
        g422 = -3581.69 + 16178.11 * eq - 24462.77 * eqsq + 12422.52 * eoc;
        if (eq <= 0.715) {
            g520 = 1464.74 - 4664.75 * eq + 3763.64 * eqsq;
        } else {
            g520 = -5149.66 + 29936.92 * eq - 54087.36 * eqsq + 31324.56 * eoc;
        }
    }
    double g533 = 0.0;
    double g521 = 0.0;
    double g532 = 0.0;
    if (eq < 0.7) {
        g533 = -919.2277 + 4988.61 * eq - 9064.77 * eqsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * eq - 8491.4146 * eqsq + 5337.524 * eoc;
        g532 = -853.666 + 4690.25 * eq - 8624.77 * eqsq + 5341.4 * eoc;
    } else {
        g533 = -37995.78 + 161616.52 * eq - 229838.2 * eqsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * eq - 309468.16 * eqsq + 146349.42 * eoc;
        g532 = -40023.88 + 170470.89 * eq - 242699.48 * eqsq + 115605.82 * eoc;
    }

    const double siniq = b.siniq;
    const double cosiq = b.cosiq;
    const double cosq2 = b.cosq2;
    const double sini2 = siniq * siniq;
    const double f220 = 0.75 * (1.0 + 2.0 * cosiq + cosq2);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * siniq * (1.0 - 2.0 * cosiq - 3.0 * cosq2);
    const double f322 = -1.875 * siniq * (1.0 + 2.0 * cosiq - 3.0 * cosq2);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 =
        9.84375 * siniq * (sini2 * (1.0 - 2.0 * cosiq - 5.0 * cosq2) + 0.33333333 * (-2.0 + 4.0 * cosiq + 6.0 * cosq2));
    const double f523 = siniq * (4.92187512 * sini2 * (-2.0 - 4.0 * cosiq + 10.0 * cosq2) +
                                 6.56250012 * (1.0 + 2.0 * cosiq - 3.0 * cosq2));
    const double f542 = 29.53125 * siniq * (2.0 - 8.0 * cosiq + cosq2 * (-12.0 + 8.0 * cosiq + 10.0 * cosq2));
    const double f543 = 29.53125 * siniq * (-2.0 - 8.0 * cosiq + cosq2 * (12.0 + 8.0 * cosiq - 10.0 * cosq2));

    const double xno2 = s.xnq * s.xnq;
    const double ainv2 = aqnv * aqnv;
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * kRoot22;
    s.d2201 = temp * f220 * g201;
    s.d2211 = temp * f221 * g211;
    temp1 = temp1 * aqnv;
    temp = temp1 * kRoot32;
    s.d3210 = temp * f321 * g310;
    s.d3222 = temp * f322 * g322;
    temp1 = temp1 * aqnv;
    temp = 2.0 * temp1 * kRoot44;
    s.d4410 = temp * f441 * g410;
    s.d4422 = temp * f442 * g422;
    temp1 = temp1 * aqnv;
    temp = temp1 * kRoot52;
    s.d5220 = temp * f522 * g520;
    s.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * kRoot54;
    s.d5421 = temp * f542 * g521;
    s.d5433 = temp * f543 * g533;
    s.xlamo = xmao + xnodeo + xnodeo - s.thgr - s.thgr;
    bfact = b.xlldot + b.xnodot + b.xnodot - kThdt - kThdt;
    bfact = bfact + s.ssl + s.ssh + s.ssh;
}

// Section: The start

void Initialise(DeepSpaceState& s, const ElementSet& working, DeepSpaceArguments& b) {
    // Departure from the report: the day count comes from the epoch's Julian date rather
    // than from the report's year arithmetic (THETAG).
    const double ds50 = EpochToJulianDate(working.epoch) - kJulianDate1950Jan0;
    b.ds50 = ds50;
    s.thgr = FMod2Pi(1.72944494 + 6.3003880987 * ds50);
    const double eq = working.eo;
    s.xnq = b.xnodp;
    const double aqnv = 1.0 / b.ao;
    s.xqncl = working.xincl;
    const double xmao = working.xmo;
    const double xpidot = b.omgdt + b.xnodot;
    const double sinq = std::sin(working.xnodeo);
    const double cosq = std::cos(working.xnodeo);
    s.omegaq = working.omegao;

    s.lunarDay = ComputeLunarDay(ds50 + 18261.5);
    const LunarDay& m = s.lunarDay;

    const double xnoi = 1.0 / s.xnq;
    const BodyTerms sun =
        ComputeBodyTerms(s, b, eq, xnoi, kZcosgs, kZsings, kZcosis, kZsinis, cosq, sinq, kC1ss, kZns, kZes);
    s.sse = sun.se;
    s.ssi = sun.si;
    s.ssl = sun.sl;
    s.ssh = OverSiniq(sun.sh, b.siniq);
    s.ssg = sun.sgh - b.cosiq * s.ssh;
    s.solar = sun.coefficients;

    const double zcosh = m.zcoshl * cosq + m.zsinhl * sinq;
    const double zsinh = sinq * m.zcoshl - cosq * m.zsinhl;
    const BodyTerms moon =
        ComputeBodyTerms(s, b, eq, xnoi, m.zcosgl, m.zsingl, m.zcosil, m.zsinil, zcosh, zsinh, kC1l, kZnl, kZel);
    s.sse = s.sse + moon.se;
    s.ssi = s.ssi + moon.si;
    s.ssl = s.ssl + moon.sl;
    s.ssg = s.ssg + moon.sgh - (b.siniq == 0.0 ? 0.0 : b.cosiq / b.siniq * moon.sh);
    s.ssh = s.ssh + OverSiniq(moon.sh, b.siniq);
    s.lunar = moon.coefficients;

    // Geopotential resonance: synchronous for periods of about 20 to 30 hours, 12-hour for
    // mean motions of 8.26e-3 to 9.24e-3 radians per minute with eccentricities from 0.5.
    s.iresfl = 0;
    s.isynfl = 0;
    double bfact = 0.0;
    if (s.xnq < 0.0052359877 && s.xnq > 0.0034906585) {
        InitialiseSynchronousResonance(s, b, aqnv, xmao, working.xnodeo, working.omegao, xpidot, bfact);
    } else if (s.xnq < 8.26e-3 || s.xnq > 9.24e-3 || eq < 0.5) {
        return;
    } else {
        InitialiseTwelveHourResonance(s, b, eq, aqnv, xmao, working.xnodeo, bfact);
    }
    s.xfact = bfact - s.xnq;
}

// Section: The resonance integrator's rates

ResonanceRates ComputeResonanceRates(const DeepSpaceState& s, const DeepSpaceHistory& h, const DeepSpaceArguments& b) {
    const double xli = h.xli;
    ResonanceRates r;
    if (s.isynfl != 0) {
        r.xndot = s.del1 * std::sin(xli - kFasx2) + s.del2 * std::sin(2.0 * (xli - kFasx4)) +
                  s.del3 * std::sin(3.0 * (xli - kFasx6));
        r.xnddt = s.del1 * std::cos(xli - kFasx2) + 2.0 * s.del2 * std::cos(2.0 * (xli - kFasx4)) +
                  3.0 * s.del3 * std::cos(3.0 * (xli - kFasx6));
    } else {
        const double xomi = s.omegaq + b.omgdt * h.atime;
        const double x2omi = xomi + xomi;
        const double x2li = xli + xli;
        r.xndot = s.d2201 * std::sin(x2omi + xli - kG22) + s.d2211 * std::sin(xli - kG22) +
                  s.d3210 * std::sin(xomi + xli - kG32) + s.d3222 * std::sin(-xomi + xli - kG32) +
                  s.d4410 * std::sin(x2omi + x2li - kG44) + s.d4422 * std::sin(x2li - kG44) +
                  s.d5220 * std::sin(xomi + xli - kG52) + s.d5232 * std::sin(-xomi + xli - kG52) +
                  s.d5421 * std::sin(xomi + x2li - kG54) + s.d5433 * std::sin(-xomi + x2li - kG54);
        r.xnddt = s.d2201 * std::cos(x2omi + xli - kG22) + s.d2211 * std::cos(xli - kG22) +
                  s.d3210 * std::cos(xomi + xli - kG32) + s.d3222 * std::cos(-xomi + xli - kG32) +
                  s.d5220 * std::cos(xomi + xli - kG52) + s.d5232 * std::cos(-xomi + xli - kG52) +
                  2.0 * (s.d4410 * std::cos(x2omi + x2li - kG44) + s.d4422 * std::cos(x2li - kG44) +
                         s.d5421 * std::cos(xomi + x2li - kG54) + s.d5433 * std::cos(-xomi + x2li - kG54));
    }
    r.xldot = h.xni + s.xfact;
    r.xnddt = r.xnddt * r.xldot;
    return r;
}

ResonanceRates RatesAtIntegratorState(const DeepSpaceState& s, DeepSpaceHistory& h, const DeepSpaceArguments& b) {
    CachedResonanceRates& cache = h.cachedRates;
    if (cache.xli != h.xli || cache.xni != h.xni || cache.atime != h.atime) {
        cache.rates = ComputeResonanceRates(s, h, b);
        cache.xli = h.xli;
        cache.xni = h.xni;
        cache.atime = h.atime;
    }
    return cache.rates;
}

// Section: The secular part

void Secular(const DeepSpaceState& s, DeepSpaceHistory& h, const ElementSet& working, const DeepSpaceArguments& b,
             DeepSpaceMeanElements& m) {
    const double t = m.t;
    m.xll = m.xll + s.ssl * t;
    m.omgasm = m.omgasm + s.ssg * t;
    m.xnodes = m.xnodes + s.ssh * t;
    m.em = working.eo + s.sse * t;
    m.xinc = working.xincl + s.ssi * t;
    if (m.xinc < 0.0) {
        m.xinc = -m.xinc;
        m.xnodes = m.xnodes + kPi;
        m.omgasm = m.omgasm - kPi;
    }
    if (s.iresfl == 0) {
        return;
    }
    if (!std::isfinite(t)) {
        // The integrator would step forever toward an infinite time.
        m.xn = kNaN;
        m.xll = m.xn;
        return;
    }

    // The report's integrator in structured form: restart at the epoch when needed, step back
    // toward the epoch while T lies nearer to it than ATIME, step forward in 720-minute steps,
    // then extrapolate over the remaining FT.
    double delt = kStepp;
    ResonanceRates rates;
    double ft = 0.0;
    for (bool settled = false; !settled;) {
        if (h.atime == 0.0 || (t >= 0.0 && h.atime < 0.0) || (t < 0.0 && h.atime >= 0.0)) {
            delt = t >= 0.0 ? kStepp : kStepn;
            h.atime = 0.0;
            h.xni = s.xnq;
            h.xli = s.xlamo;
        } else if (std::fabs(t) >= std::fabs(h.atime)) {
            delt = t > 0.0 ? kStepp : kStepn;
        }
        for (;;) {
            const bool stepBack = std::fabs(t) < std::fabs(h.atime);
            bool stepNeeded = std::fabs(t - h.atime) >= kStepp;
            if (stepBack) {
                stepNeeded = true;
                delt = t >= 0.0 ? kStepn : kStepp;
            } else if (!stepNeeded) {
                ft = t - h.atime;
            }
            rates = RatesAtIntegratorState(s, h, b);
            if (!stepNeeded) {
                settled = true;
                break;
            }
            h.xli = h.xli + rates.xldot * delt + rates.xndot * kStep2;
            h.xni = h.xni + rates.xndot * delt + rates.xnddt * kStep2;
            h.atime = h.atime + delt;
            if (stepBack) {
                break;
            }
        }
    }
    m.xn = h.xni + rates.xndot * ft + rates.xnddt * ft * ft * 0.5;
    const double xl = h.xli + rates.xldot * ft + rates.xndot * ft * ft * 0.5;
    const double temp = -m.xnodes + s.thgr + t * kThdt;
    m.xll = s.isynfl != 0 ? xl - m.omgasm + temp : xl + temp + temp;
}

// Section: The periodic part

void Periodics(const DeepSpaceState& s, DeepSpaceHistory& h, const DeepSpaceArguments& b, DeepSpaceMeanElements& m) {
    const double t = m.t;
    if (std::fabs(h.savtsn - t) >= kPeriodicReuseMinutes) {
        h.savtsn = t;
        const BodyCoefficients& sun = s.solar;
        double zm = s.lunarDay.zmos + kZns * t;
        double zf = zm + kTwoZes * SineCosineOf(zm).sine;
        SineCosine anomaly = SineCosineOf(zf);
        double sinzf = anomaly.sine;
        double f2 = 0.5 * sinzf * sinzf - 0.25;
        double f3 = -0.5 * sinzf * anomaly.cosine;
        const double ses = sun.e2 * f2 + sun.e3 * f3;
        const double sis = sun.i2 * f2 + sun.i3 * f3;
        const double sls = sun.l2 * f2 + sun.l3 * f3 + sun.l4 * sinzf;
        h.sghs = sun.gh2 * f2 + sun.gh3 * f3 + sun.gh4 * sinzf;
        h.shs = sun.h2 * f2 + sun.h3 * f3;
        const BodyCoefficients& moon = s.lunar;
        zm = s.lunarDay.zmol + kZnl * t;
        zf = zm + kTwoZel * SineCosineOf(zm).sine;
        anomaly = SineCosineOf(zf);
        sinzf = anomaly.sine;
        f2 = 0.5 * sinzf * sinzf - 0.25;
        f3 = -0.5 * sinzf * anomaly.cosine;
        const double sel = moon.e2 * f2 + moon.e3 * f3;
        const double sil = moon.i2 * f2 + moon.i3 * f3;
        const double sll = moon.l2 * f2 + moon.l3 * f3 + moon.l4 * sinzf;
        h.sghl = moon.gh2 * f2 + moon.gh3 * f3 + moon.gh4 * sinzf;
        h.shl = moon.h2 * f2 + moon.h3 * f3;
        h.pe = ses + sel;
        h.pinc = sis + sil;
        h.pl = sls + sll;
    }
    double pgh = h.sghs + h.sghl;
    double ph = h.shs + h.shl;
    // The inclination before its periodic: only Lyddane's form below needs its sine and cosine.
    const double xincBefore = m.xinc;
    m.xinc = m.xinc + h.pinc;
    m.em = m.em + h.pe;

    if (s.xqncl >= kLyddaneInclination) {
        ph = ph / b.siniq;
        pgh = pgh - b.cosiq * ph;
        m.omgasm = m.omgasm + pgh;
        m.xnodes = m.xnodes + ph;
        m.xll = m.xll + h.pl;
        return;
    }

    // Lyddane's modification for small inclinations.
    const SineCosine inclination = SineCosineOf(xincBefore);
    const double sinis = inclination.sine;
    const double cosis = inclination.cosine;
    const SineCosine node = SineCosineOf(m.xnodes);
    const double sinok = node.sine;
    const double cosok = node.cosine;
    double alfdp = sinis * sinok;
    double betdp = sinis * cosok;
    const double dalf = ph * cosok + h.pinc * cosis * sinok;
    const double dbet = -ph * sinok + h.pinc * cosis * cosok;
    alfdp = alfdp + dalf;
    betdp = betdp + dbet;
    // Departure from the report: the node is reduced to [0, 2 pi) before XLS is formed, and
    // the new node is kept within pi of it, so that a node that has wrapped does not jump.
    m.xnodes = FMod2Pi(m.xnodes);
    double xls = m.xll + m.omgasm + cosis * m.xnodes;
    const double dls = h.pl + pgh - h.pinc * m.xnodes * sinis;
    xls = xls + dls;
    const double xnoh = m.xnodes;
    m.xnodes = ArcTanSinCos(alfdp, betdp);
    if (std::fabs(xnoh - m.xnodes) > kPi) {
        m.xnodes = m.xnodes < xnoh ? m.xnodes + kTwoPi : m.xnodes - kTwoPi;
    }
    m.xll = m.xll + h.pl;
    // The perturbed inclination is the one above turned by its periodic.
    m.omgasm = xls - m.xll - TurnedBy(inclination, h.pinc).cosine * m.xnodes;
}

}  // namespace

// Section: The DeepSpace object

DeepSpace::DeepSpace(const ElementSet& working, DeepSpaceArguments& block) { Initialise(state_, working, block); }

DeepSpaceHistory DeepSpace::StartingHistory() const {
    DeepSpaceHistory h;
    h.xli = state_.xlamo;
    h.xni = state_.xnq;
    return h;
}

void DeepSpace::Secular(const ElementSet& working, const DeepSpaceArguments& block, DeepSpaceMeanElements& mean,
                        DeepSpaceHistory& history) const {
    lumok::Secular(state_, history, working, block, mean);
}

void DeepSpace::Periodics(const DeepSpaceArguments& block, DeepSpaceMeanElements& mean,
                          DeepSpaceHistory& history) const {
    lumok::Periodics(state_, history, block, mean);
}

}  // namespace lumok
