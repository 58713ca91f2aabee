#include "sin_cos_baseline.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lumok {
namespace {

constexpr int kBatches = 10000;
constexpr int kCallsPerBatch = 200;

// Arguments step through a few turns, as the models' angles do.
double NextArgument(double x) { return x < 20.0 ? x + 0.0123 : 0.1; }

double MeasureBaseline() {
    using Clock = std::chrono::steady_clock;
    double x = 0.1;
    double sum = 0.0;
    double shortest = 1.0;
    for (int batch = 0; batch < kBatches; ++batch) {
        const Clock::time_point start = Clock::now();
        for (int call = 0; call < kCallsPerBatch; ++call) {
            // Two opaque copies of the argument, so that the compiler cannot merge the pair
            // into one sincos.
            double forSine = x;
            double forCosine = x;
            benchmark::DoNotOptimize(forSine);
            benchmark::DoNotOptimize(forCosine);
            sum += std::sin(forSine) + std::cos(forCosine);
            x = NextArgument(x);
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        shortest = std::min(shortest, took.count());
    }
    benchmark::DoNotOptimize(sum);
    return shortest / kCallsPerBatch;
}

// The baseline as a benchmark of its own, beside the figures it divides.
void BM_SinCosBaseline(benchmark::State& state) {
    double x = 0.1;
    for (auto _ : state) {
        double forSine = x;
        double forCosine = x;
        benchmark::DoNotOptimize(forSine);
        benchmark::DoNotOptimize(forCosine);
        double pair = std::sin(forSine) + std::cos(forCosine);
        benchmark::DoNotOptimize(pair);
        x = NextArgument(x);
    }
    ReportBaselineRatio(state);
}
BENCHMARK(BM_SinCosBaseline);

}  // namespace

double SinCosBaselineSeconds() {
    static const double seconds = MeasureBaseline();
    return seconds;
}

namespace {

// Measured before main, before the window library can leave the processor in a slower state (the AVX
// registers' upper halves in use), so that every figure is divided by the clean yardstick.
[[maybe_unused]] const double baselineAtStart = SinCosBaselineSeconds();

}  // namespace

void ReportBaselineRatio(benchmark::State& state) {
    // An iteration-invariant rate of the baseline, inverted: time per iteration / baseline.
    state.counters["per_sin_cos"] = benchmark::Counter(
        SinCosBaselineSeconds(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace lumok
