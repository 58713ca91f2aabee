#pragma once

#include "elements/element_set.h"
#include "orbit/not_a_number.h"

namespace lumok {

// What a deep-space model hands the deep-space routine at its start; each calling model keeps its
// own. Fields eqsq to xnodp are filled before initialisation.
struct DeepSpaceArguments {
    double eqsq = 0.0;
    double siniq = 0.0;
    double cosiq = 0.0;
    double rteqsq = 0.0;
    double ao = 0.0;
    double cosq2 = 0.0;
    double sinomo = 0.0;
    double cosomo = 0.0;
    double bsq = 0.0;
    double xlldot = 0.0;
    double omgdt = 0.0;
    double xnodot = 0.0;
    double xnodp = 0.0;
    double ds50 = 0.0;  // written by the initialisation
};

// The mean elements a deep-space model and the routine update together in one call: filled before
// the secular call, changed by it and by the periodic call.
struct DeepSpaceMeanElements {
    double xll = 0.0;
    double omgasm = 0.0;
    double xnodes = 0.0;
    double em = 0.0;
    double xinc = 0.0;
    double xn = 0.0;
    double t = 0.0;
};

// The moon's orientation on the epoch's day.
struct LunarDay {
    double zcosil = 0.0;
    double zsinil = 0.0;
    double zsinhl = 0.0;
    double zcoshl = 0.0;
    double zcosgl = 0.0;
    double zsingl = 0.0;
    double zmol = 0.0;
    double zmos = 0.0;
};

// The periodic coefficients of one perturbing body (the report's SE2 ... SH3 for the sun,
// EE2 ... XH3 for the moon).
struct BodyCoefficients {
    double e2 = 0.0;
    double e3 = 0.0;
    double i2 = 0.0;
    double i3 = 0.0;
    double l2 = 0.0;
    double l3 = 0.0;
    double l4 = 0.0;
    double gh2 = 0.0;
    double gh3 = 0.0;
    double gh4 = 0.0;
    double h2 = 0.0;
    double h3 = 0.0;
};

// The resonance rates at the integrator's state: XNDOT, XNDDT (already times XLDOT), XLDOT.
struct ResonanceRates {
    double xndot = 0.0;
    double xnddt = 0.0;
    double xldot = 0.0;
};

// The rates of the integrator state (XLI, XNI, ATIME) they were computed for: calls that need
// no step reuse them instead of evaluating twenty sines and cosines again.
struct CachedResonanceRates {
    ResonanceRates rates;
    double xli = kNaN;
    double xni = kNaN;
    double atime = kNaN;
};

// Everything the routine computes at its initialisation.
struct DeepSpaceState {
    LunarDay lunarDay;
    double thgr = 0.0;
    double xqncl = 0.0;
    double xnq = 0.0;
    double omegaq = 0.0;
    double sse = 0.0;
    double ssi = 0.0;
    double ssl = 0.0;
    double ssg = 0.0;
    double ssh = 0.0;
    BodyCoefficients solar;
    BodyCoefficients lunar;
    int iresfl = 0;
    int isynfl = 0;
    // Synchronous resonance.
    double del1 = 0.0;
    double del2 = 0.0;
    double del3 = 0.0;
    // 12-hour resonance.
    double d2201 = 0.0;
    double d2211 = 0.0;
    double d3210 = 0.0;
    double d3222 = 0.0;
    double d4410 = 0.0;
    double d4422 = 0.0;
    double d5220 = 0.0;
    double d5232 = 0.0;
    double d5421 = 0.0;
    double d5433 = 0.0;
    double xlamo = 0.0;
    double xfact = 0.0;
};

// What the routine carries from call to call: the resonance integrator and the lunar-solar
// periodics of the last time they were computed for.
struct DeepSpaceHistory {
    // Resonance integrator: the state at ATIME, advanced in 720-minute steps from the epoch.
    double xli = 0.0;
    double xni = 0.0;
    double atime = 0.0;
    CachedResonanceRates cachedRates;
    // Lunar-solar periodics of the time SAVTSN, reused within 30 minutes of it.
    double savtsn = 1e20;
    double pe = 0.0;
    double pinc = 0.0;
    double pl = 0.0;
    double sghs = 0.0;
    double sghl = 0.0;
    double shs = 0.0;
    double shl = 0.0;
};

// Lunar-solar perturbations and geopotential resonance (the report's DPINIT, DPSEC, DPPER) of
// one satellite. The history passed in goes on from the call before, as in the report: the
// resonance integrator from its last time, the lunar-solar periodics reused within 30 minutes of
// the time they were computed for. StartingHistory is a fresh start's.
class DeepSpace {
public:
    DeepSpace(const ElementSet& working, DeepSpaceArguments& block);
    DeepSpaceHistory StartingHistory() const;
    void Secular(const ElementSet& working, const DeepSpaceArguments& block, DeepSpaceMeanElements& mean,
                 DeepSpaceHistory& history) const;
    void Periodics(const DeepSpaceArguments& block, DeepSpaceMeanElements& mean, DeepSpaceHistory& history) const;

private:
    DeepSpaceState state_;
};

}  // namespace lumok
