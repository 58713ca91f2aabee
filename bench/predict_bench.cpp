#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"
#include "sin_cos_baseline.h"

namespace lumok {
namespace {

// 157 bright satellites (bench/data/README.md) over Krakow for a day, from 2026-08-28 0 h UT.
void Load() {
    static const bool loaded = [] {
        return ReadElementFile(std::filesystem::path(__FILE__).parent_path() / "data" / "visual.tle");
    }();
    if (!loaded) {
        return;
    }
    observer.latitude = 50.0614 * kDegreesToRadians;
    observer.longitude = 19.9366 * kDegreesToRadians;
    observer.altitude = 0.22;
    observer.sinLatitude = std::sin(observer.latitude);
    observer.cosLatitude = std::cos(observer.latitude);
}

void Predict(benchmark::State& state, std::int32_t flares, std::int32_t visibleOnly) {
    Load();
    if (catalogue.count < 100) {
        state.SkipWithError("bench/data/visual.tle not loaded");
        return;
    }
    PredictionRequest request;
    request.start = {2026, 8, 28, 0, 0, 0};
    request.hours = 24;
    request.flares = flares;
    request.satPredictVisible = visibleOnly;
    for (auto _ : state) {
        RunPrediction(request, observer, PredictionSink{});
        benchmark::DoNotOptimize(predictionTable.count);
    }
    state.counters["satellite_days"] =
        benchmark::Counter(static_cast<double>(catalogue.count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["results"] = predictionTable.count;
    state.counters["passes"] = predictionTable.passes;
    ReportBaselineRatio(state);
}

void BM_PassesOneDay(benchmark::State& state) { Predict(state, 0, 0); }
void BM_VisiblePassesOneDay(benchmark::State& state) { Predict(state, 0, 1); }
void BM_FlaresOneDay(benchmark::State& state) { Predict(state, 1, 0); }

BENCHMARK(BM_PassesOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisiblePassesOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlaresOneDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumok
