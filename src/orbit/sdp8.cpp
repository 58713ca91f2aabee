#include "orbit/sdp8.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/deep_space.h"
#include "orbit/model_state.h"
#include "orbit/sgp8_terms.h"
#include "orbit/sine_cosine.h"

namespace lumok {

namespace {

// Everything one start of SDP8 computes (the deep-space routine keeps its own part);
// valid until the next start of any satellite.
struct Sdp8State {
    Sgp8EpochTerms epoch;
    double edot = 0.0;
    DeepSpaceArguments block;  // SDP8's own, apart from SDP4's
};

Sdp8State sdp8State;

void InitialiseSdp8(const ElementSet& working, Sdp8State& state) {
    state = Sdp8State{};
    Sgp8EpochTerms& e = state.epoch;
    ComputeSgp8EpochTerms(working, e);
    // Nothing in SDP8 reads the flag; its start only leaves it set for the family.
    simpleOrbitFlag = 1;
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
    DeepSpace(DeepSpaceEntry::initialise, working, b);
}

}  // namespace

void Sdp8(double tsince, const ElementSet& working, Vector& position, Vector& velocity, Start start) {
    Sdp8State& state = sdp8State;
    if (start == Start::fresh) {
        InitialiseSdp8(working, state);
    }
    const Sgp8EpochTerms& e = state.epoch;
    DeepSpaceArguments& b = state.block;

    const double z1 = 0.5 * e.xndt * tsince * tsince;
    const double z7 = kSevenThirds * z1 / e.xnodp;
    b.xll = working.xmo + e.xlldot * tsince;
    b.omgasm = working.omegao + e.omgdt * tsince + z7 * e.xgdt1;
    b.xnodes = working.xnodeo + e.xnodot * tsince + z7 * e.xhdt1;
    b.xn = e.xnodp;
    b.t = tsince;
    DeepSpace(DeepSpaceEntry::secular, working, b);

    b.xn = b.xn + e.xndt * tsince;
    b.em = b.em + state.edot * tsince;
    b.xll = b.xll + z1 + z7 * e.xmdt1;
    DeepSpace(DeepSpaceEntry::periodics, working, b);

    Sgp8MeanElements mean;
    mean.xmam = FMod2Pi(b.xll);
    mean.xn = b.xn;
    mean.em = b.em;
    mean.omgasm = b.omgasm;
    mean.xnodes = b.xnodes;
    // The report's SDP8 takes the first terms of Y4 and Y5 from the perturbed inclination.
    Sgp8OsculatingState(e, mean, SineCosineOf(0.5 * b.xinc).sine, kE6a, position, velocity);
}

}  // namespace lumok
