#include "orbit/sdp8.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/deep_space.h"
#include "orbit/sgp8_terms.h"
#include "orbit/sine_cosine.h"

namespace lumok {

namespace {

Sdp8State StartTerms(const ElementSet& working) {
    Sdp8State state;
    Sgp8EpochTerms& e = state.epoch;
    ComputeSgp8EpochTerms(working, e);
    state.edot = -kTothrd * e.xndtn * (1.0 - working.eo);

    DeepSpaceArguments& b = state.block;
    b.eqsq = e.eosq;
    b.siniq = e.sini;
    b.cosiq = e.cosi;
    b.rteqsq = e.betao;
    b.ao = e.aodp;
    b.cosq2 = e.theta2;
    b.sinomo = e.sing;
    b.cosomo = e.cosg;
    b.bsq = e.betao2;
    b.xlldot = e.xlldot;
    b.omgdt = e.omgdt;
    b.xnodot = e.xnodot;
    b.xnodp = e.xnodp;
    return state;
}

}  // namespace

Sdp8::Sdp8(const ElementSet& working) : state_(StartTerms(working)), deepSpace_(working, state_.block) {}

void Sdp8::Propagate(double tsince, const ElementSet& working, DeepSpaceHistory& history, Vector& position,
                     Vector& velocity) const {
    const Sdp8State& state = state_;
    const Sgp8EpochTerms& e = state.epoch;
    const DeepSpaceArguments& b = state.block;
    DeepSpaceMeanElements m;

    const double z1 = 0.5 * e.xndt * tsince * tsince;
    const double z7 = kSevenThirds * z1 / e.xnodp;
    m.xll = working.xmo + e.xlldot * tsince;
    m.omgasm = working.omegao + e.omgdt * tsince + z7 * e.xgdt1;
    m.xnodes = working.xnodeo + e.xnodot * tsince + z7 * e.xhdt1;
    m.xn = e.xnodp;
    m.t = tsince;
    deepSpace_.Secular(working, b, m, history);

    m.xn = m.xn + e.xndt * tsince;
    m.em = m.em + state.edot * tsince;
    m.xll = m.xll + z1 + z7 * e.xmdt1;
    deepSpace_.Periodics(b, m, history);

    Sgp8MeanElements mean;
    mean.xmam = FMod2Pi(m.xll);
    mean.xn = m.xn;
    mean.em = m.em;
    mean.omgasm = m.omgasm;
    mean.xnodes = m.xnodes;
    // The report's SDP8 takes the first terms of Y4 and Y5 from the perturbed inclination.
    Sgp8OsculatingState(e, mean, SineCosineOf(0.5 * m.xinc).sine, kE6a, position, velocity);
}

}  // namespace lumok
