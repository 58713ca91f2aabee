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

Sdp4State StartTerms(const ElementSet& working) {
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
    return s;
}

}  // namespace

Sdp4::Sdp4(const ElementSet& working) : state_(StartTerms(working)), deepSpace_(working, state_.block) {}

void Sdp4::Propagate(double tsince, const ElementSet& working, DeepSpaceHistory& history, Vector& position,
                     Vector& velocity) const {
    const Sdp4State& s = state_;
    const DeepSpaceArguments& b = s.block;
    DeepSpaceMeanElements m;

    // Secular gravity and atmospheric drag.
    const double xmdf = working.xmo + b.xlldot * tsince;
    const double omgadf = working.omegao + b.omgdt * tsince;
    const double xnoddf = working.xnodeo + b.xnodot * tsince;
    const double tsq = tsince * tsince;
    const double xnode = xnoddf + s.xnodcf * tsq;
    const double tempa = 1.0 - s.c1 * tsince;
    const double tempe = working.bstar * s.c4 * tsince;
    const double templ = s.t2cof * tsq;

    m.xll = xmdf;
    m.omgasm = omgadf;
    m.xnodes = xnode;
    m.xn = b.xnodp;
    m.t = tsince;
    deepSpace_.Secular(working, b, m, history);

    const double a = TwoThirdsPower(kXke / m.xn) * Square(tempa);
    m.em = m.em - tempe;
    m.xll = m.xll + b.xnodp * templ;  // the report's XMAM

    deepSpace_.Periodics(b, m, history);

    const double xl = m.xll + m.omgasm + m.xnodes;
    Sgp4OsculatingState(s.periodic, a, m.em, m.omgasm, xl, m.xnodes, SineCosineOf(m.xinc), position, velocity);
}

}  // namespace lumok
