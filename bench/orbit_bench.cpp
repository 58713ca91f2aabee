// Both model families through the propagator: a start, a continued call and a call answered as a
// fresh start would, for the four kinds of orbit that take different paths, and a day of
// one-minute steps of each.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "elements/element_set.h"
#include "orbit/propagator.h"
#include "orbit/timed_propagation.h"
#include "sin_cos_baseline.h"

// Counts every allocation of the program, so that a benchmark can show that its calls make none.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// Out of line, so that the compiler does not pair an inlined malloc with a free of its own.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lumok {
namespace {

// File units: epoch, B*, inclination, node, eccentricity, perigee, mean anomaly (degrees),
// mean motion (revolutions per day).
ElementSet Satellite(double bstar, double xincl, double xnodeo, double eo, double omegao, double xmo, double xno) {
    ElementSet set;
    set.epoch = 8264.51782528;
    set.bstar = bstar;
    set.xincl = xincl;
    set.xnodeo = xnodeo;
    set.eo = eo;
    set.omegao = omegao;
    set.xmo = xmo;
    set.xno = xno;
    set.catnr = 1;
    return set;
}

enum Kind { nearEarth, deepSpace, twelveHour, synchronous };

ElementSet SatelliteOfKind(std::int64_t kind) {
    switch (kind) {
        case nearEarth:  // perigee near 340 km: the full drag terms
            return Satellite(3.0e-4, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 15.72125391);
        case deepSpace:  // no resonance
            return Satellite(1.0e-4, 46.7916, 230.4354, 0.7318036, 47.4722, 10.4117, 2.28537848);
        case twelveHour:  // Molniya
            return Satellite(1.0e-4, 63.4, 120.0, 0.74, 270.0, 30.0, 2.00563);
        default:  // geostationary
            return Satellite(0.0, 0.05, 90.0, 0.0002, 270.0, 100.0, 1.00271);
    }
}

// Arguments: the kind of orbit, then the model family.
ModelFamily Family(const benchmark::State& state) { return static_cast<ModelFamily>(state.range(1)); }

void SetLabel(benchmark::State& state) {
    constexpr const char* kNames[] = {"near-earth", "deep-space", "12-hour-resonant", "synchronous"};
    const bool deep = state.range(0) != nearEarth;
    state.SetLabel(std::string(kNames[state.range(0)]) + " " + std::string(ModelName(Family(state), deep)));
    ReportBaselineRatio(state);
}

void KindsAndFamilies(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct(
        {{nearEarth, deepSpace, twelveHour, synchronous},
         {static_cast<std::int64_t>(ModelFamily::sgp4), static_cast<std::int64_t>(ModelFamily::sgp8)}});
}

ElementSet SatelliteOf(const benchmark::State& state) { return SatelliteOfKind(state.range(0)); }

// A start as the views make one for every satellite shown: copy, convert, initialise, propagate a
// day after the epoch (so the resonant orbits integrate two 720-minute steps).
void BM_Start(benchmark::State& state) {
    const ElementSet entry = SatelliteOf(state);
    for (auto _ : state) {
        Propagator satellite(entry, Family(state));
        benchmark::DoNotOptimize(satellite.ContinueTo(MinutesSinceEpoch{1440.0}));
    }
    SetLabel(state);
}
BENCHMARK(BM_Start)->Apply(KindsAndFamilies);

// The report's call: a started satellite asked for the instant, timed, one second on each time,
// within the first day after the epoch.
void BM_TimedAt(benchmark::State& state) {
    const Propagator satellite(SatelliteOf(state), Family(state));
    JulianDate jd = satellite.Epoch();
    const long before = allocations.load();
    for (auto _ : state) {
        jd += 1.0 / 86400.0;
        if (jd >= satellite.Epoch() + 1.0) {
            jd = satellite.Epoch();
        }
        benchmark::DoNotOptimize(TimedAt(satellite, jd));
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    SetLabel(state);
}
BENCHMARK(BM_TimedAt)->Apply(KindsAndFamilies);

// Continued calls one second apart without the clock, as the prediction and the tracks make them.
void BM_ContinueUntimed(benchmark::State& state) {
    Propagator satellite(SatelliteOf(state), Family(state));
    satellite.ContinueTo(MinutesSinceEpoch{0.0});
    double tsince = 0.0;
    const long before = allocations.load();
    for (auto _ : state) {
        tsince += 1.0 / 60.0;
        if (tsince >= 1440.0) {
            tsince = 0.0;
        }
        benchmark::DoNotOptimize(satellite.ContinueTo(MinutesSinceEpoch{tsince}));
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    SetLabel(state);
}
BENCHMARK(BM_ContinueUntimed)->Apply(KindsAndFamilies);

// A started satellite asked as a fresh start would answer, as the views ask the ones they keep.
void BM_At(benchmark::State& state) {
    const Propagator satellite(SatelliteOf(state), Family(state));
    double tsince = 0.0;
    for (auto _ : state) {
        tsince += 1.0 / 60.0;
        if (tsince >= 1440.0) {
            tsince = 0.0;
        }
        benchmark::DoNotOptimize(satellite.At(MinutesSinceEpoch{tsince}));
    }
    SetLabel(state);
}
BENCHMARK(BM_At)->Apply(KindsAndFamilies);

// A start and 1441 continued one-minute steps.
void BM_DayOfMinutes(benchmark::State& state) {
    const ElementSet entry = SatelliteOf(state);
    for (auto _ : state) {
        Propagator satellite(entry, Family(state));
        for (int minute = 0; minute <= 1440; ++minute) {
            benchmark::DoNotOptimize(satellite.ContinueTo(MinutesSinceEpoch{static_cast<double>(minute)}));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1441);
    SetLabel(state);
}
BENCHMARK(BM_DayOfMinutes)->Apply(KindsAndFamilies);

}  // namespace
}  // namespace lumok
