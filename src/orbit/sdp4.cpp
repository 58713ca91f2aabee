#include "orbit/sdp4.h"

#include <cmath>

#include "orbit/constants.h"
#include "orbit/deep_space.h"
#include "orbit/sgp4_terms.h"
#include "orbit/sine_cosine.h"
#include "orbit/two_thirds_power.h"
#include "orbit/vector.h"

namespace lumok {
namespace {

// Everything SDP4 keeps from one start to the next; the deep-space routine keeps its own
// state for the same start.
struct Sdp4State {
    Sgp4PeriodicCoefficients periodic;
    double c1 = 0.0;
    double c4 = 0.0;
    double xnodcf = 0.0;
    double t2cof = 0.0;
    DeepSpaceArguments block;  // fields eqsq to xnodp hold this start's values
};

Sdp4State sdp4;

void Initialise(const ElementSet& working) {
    const Sgp4StartTerms t = ComputeSgp4StartTerms(working);
    Sdp4State s;
    s.periodic = PeriodicCoefficientsOf(t);
    s.c1 = t.c1;
    s.c4 = t.c4;
    s.xnodcf = t.xnodcf;
    s.t2cof = t.t2cof;
    DeepSpaceArguments& b = s.block;
    b.eqsq = t.eosq;
    b.siniq = t.sinio;
    b.cosiq = t.cosio;
    b.rteqsq = t.betao;
    b.ao = t.aodp;
    b.cosq2 = t.theta2;
    b.sinomo = std::sin(working.omegao);
    b.cosomo = std::cos(working.omegao);
    b.bsq = t.betao2;
    b.xlldot = t.xmdot;
    b.omgdt = t.omgdot;
    b.xnodot = t.xnodot;
    b.xnodp = t.xnodp;
    sdp4 = s;
    DeepSpace(DeepSpaceEntry::initialise, working, sdp4.block);
}

}  // namespace

void Sdp4(double tsince, const ElementSet& working, Vector& position, Vector& velocity, Start start) {
    if (start == Start::fresh) {
        Initialise(working);
    }
    Sdp4State& s = sdp4;
    DeepSpaceArguments& b = s.block;

    // Secular gravity and atmospheric drag.
    const double xmdf = working.xmo + b.xlldot * tsince;
    const double omgadf = working.omegao + b.omgdt * tsince;
    const double xnoddf = working.xnodeo + b.xnodot * tsince;
    const double tsq = tsince * tsince;
    const double xnode = xnoddf + s.xnodcf * tsq;
    const double tempa = 1.0 - s.c1 * tsince;
    const double tempe = working.bstar * s.c4 * tsince;
    const double templ = s.t2cof * tsq;

    b.xll = xmdf;
    b.omgasm = omgadf;
    b.xnodes = xnode;
    b.xn = b.xnodp;
    b.t = tsince;
    DeepSpace(DeepSpaceEntry::secular, working, b);

    const double a = TwoThirdsPower(kXke / b.xn) * Square(tempa);
    b.em = b.em - tempe;
    b.xll = b.xll + b.xnodp * templ;  // the report's XMAM

    DeepSpace(DeepSpaceEntry::periodics, working, b);

    const double xl = b.xll + b.omgasm + b.xnodes;
    Sgp4OsculatingState(s.periodic, a, b.em, b.omgasm, xl, b.xnodes, SineCosineOf(b.xinc), position, velocity);
}

}  // namespace lumok
