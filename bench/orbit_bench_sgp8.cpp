#include <benchmark/benchmark.h>

#include "elements/element_parser.h"
#include "elements/working_set.h"
#include "orbit/front_end.h"
#include "orbit/model_state.h"
#include "orbit/sdp8.h"
#include "orbit/sgp8.h"

namespace lumok {
namespace {

// The report's test sets: 88888 (near-earth, on SGP8's full drag expansion) and 11801.
ElementSet Prepared(const char* line1, const char* line2) {
    ParseElementSet("BENCH", line1, line2, 0);
    ElementSet working;
    CopyToWorkingSet(0, working);
    working.deep = PrepareElementSet(working);
    return working;
}

const ElementSet& NearEarth() {
    static const ElementSet set = Prepared("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    8",
                                          "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  105");
    return set;
}

const ElementSet& DeepSpace() {
    static const ElementSet set = Prepared("1 11801U          80230.29629788  .01431103  00000-0  14311-1      ",
                                          "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848     ");
    return set;
}

// A start, as the tracking cycle makes for every satellite on every tick.
void BM_Sgp8Start(benchmark::State& state) {
    const ElementSet& set = NearEarth();
    Vector position;
    Vector velocity;
    for (auto _ : state) {
        Sgp8(720.0, set, position, velocity, 0);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_Sgp8Start);

// Further times of the started satellite over a day, as an orbit track steps.
void BM_Sgp8Continue(benchmark::State& state) {
    const ElementSet& set = NearEarth();
    Vector position;
    Vector velocity;
    Sgp8(0.0, set, position, velocity, 0);
    double t = 0.0;
    for (auto _ : state) {
        t = t < 1440.0 ? t + 1.0 : 1.0;
        Sgp8(t, set, position, velocity, 1);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_Sgp8Continue);

void BM_Sdp8Start(benchmark::State& state) {
    const ElementSet& set = DeepSpace();
    Vector position;
    Vector velocity;
    for (auto _ : state) {
        ResetModelState();
        Sdp8(720.0, set, position, velocity, 0);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_Sdp8Start);

// One-minute steps: the lunar-solar terms are recomputed every 30th call.
void BM_Sdp8Continue(benchmark::State& state) {
    const ElementSet& set = DeepSpace();
    Vector position;
    Vector velocity;
    ResetModelState();
    Sdp8(0.0, set, position, velocity, 0);
    double t = 0.0;
    for (auto _ : state) {
        t = t < 1440.0 ? t + 1.0 : 1.0;
        Sdp8(t, set, position, velocity, 1);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_Sdp8Continue);

}  // namespace
}  // namespace lumok
