#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/element_file.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "generated_catalogue.h"
#include "orbit/angles.h"
#include "predict/pass_details.h"
#include "predict/pass_details_table.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sin_cos_baseline.h"
#include "sky/observer.h"
#include "visual_catalogue.h"

namespace lumok {
namespace {

Observer Krakow() { return ObserverAt(50.0614 * kDegreesToRadians, 19.9366 * kDegreesToRadians, 0.22); }

// False, with the benchmark skipped, when the element sets cannot be read.
bool Loaded(benchmark::State& state) {
    if (Visual().count < 100) {
        state.SkipWithError("bench/data/visual.tle not loaded");
        return false;
    }
    return true;
}

PredictionRequest OneDay(std::int32_t flares, std::int32_t visibleOnly) {
    PredictionRequest request;
    request.start = {2026, 8, 28, 0, 0, 0};
    request.hours = 24;
    request.flares = flares;
    request.satPredictVisible = visibleOnly;
    return request;
}

void Predict(benchmark::State& state, std::int32_t flares, std::int32_t visibleOnly) {
    if (!Loaded(state)) {
        return;
    }
    const PredictionRequest request = OneDay(flares, visibleOnly);
    Observer krakow = Krakow();
    PredictionTable table;
    for (auto _ : state) {
        table = RunPrediction(Visual(), request, krakow, PredictionSink{});
        benchmark::DoNotOptimize(table.results.data());
    }
    state.counters["satellite_days"] =
        benchmark::Counter(static_cast<double>(Visual().count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["results"] = static_cast<double>(table.results.size());
    state.counters["passes"] = table.passes;
    ReportBaselineRatio(state);
}

// The details of every result of a run, beside the run itself (BM_PassesOneDay, BM_FlaresOneDay).
void Describe(benchmark::State& state, std::int32_t flares) {
    if (!Loaded(state)) {
        return;
    }
    const PredictionRequest request = OneDay(flares, 0);
    Observer krakow = Krakow();
    const PredictionTable table = RunPrediction(Visual(), request, krakow, PredictionSink{});
    PassDetailsTable described;
    for (auto _ : state) {
        described = DescribePredictionTable(Visual(), table, request, krakow);
        benchmark::DoNotOptimize(described.entries.data());
    }
    state.counters["results"] = static_cast<double>(described.entries.size());
}

// Every pass of the day found by searching the satellites one at a time, as the handheld's table of
// 301 results, fewer than the day's passes of all 157 satellites, once made necessary.
struct OneSatelliteRuns {
    PredictionRequest request;
    std::vector<std::int32_t> selection;
    std::vector<PredictionTable> tables;
};

OneSatelliteRuns& SearchOneAtATime() {
    static OneSatelliteRuns runs = [] {
        OneSatelliteRuns made;
        made.request = OneDay(0, 0);
        made.selection.assign(static_cast<std::size_t>(Visual().count), 0);
        made.request.selection = made.selection;
        Observer krakow = Krakow();
        for (std::size_t i = 0; i < made.selection.size(); ++i) {
            made.selection[i] = 1;
            made.tables.push_back(RunPrediction(Visual(), made.request, krakow, PredictionSink{}));
            made.selection[i] = 0;
        }
        return made;
    }();
    return runs;
}

std::int64_t AllResults(const OneSatelliteRuns& runs) {
    std::int64_t results = 0;
    for (const PredictionTable& table : runs.tables) {
        results += static_cast<std::int64_t>(table.results.size());
    }
    return results;
}

void BM_SearchAllPassesOneDay(benchmark::State& state) {
    if (!Loaded(state)) {
        return;
    }
    OneSatelliteRuns& runs = SearchOneAtATime();
    Observer krakow = Krakow();
    PredictionTable table;
    for (auto _ : state) {
        for (std::size_t i = 0; i < runs.selection.size(); ++i) {
            runs.selection[i] = 1;
            table = RunPrediction(Visual(), runs.request, krakow, PredictionSink{});
            runs.selection[i] = 0;
        }
        benchmark::DoNotOptimize(table.results.data());
    }
    state.counters["results"] = static_cast<double>(AllResults(runs));
}

void BM_DetailsOfAllPassesOneDay(benchmark::State& state) {
    if (!Loaded(state)) {
        return;
    }
    OneSatelliteRuns& runs = SearchOneAtATime();
    Observer krakow = Krakow();
    PassDetailsTable described;
    for (auto _ : state) {
        for (const PredictionTable& table : runs.tables) {
            described = DescribePredictionTable(Visual(), table, runs.request, krakow);
        }
        benchmark::DoNotOptimize(described.entries.data());
    }
    state.counters["results"] = static_cast<double>(AllResults(runs));
}

// A group of today's size: the bright satellites' sets copied, turned and renumbered up to 12,000.
constexpr int kGroupSets = 12000;

const SatelliteCatalogue& Group() {
    static const SatelliteCatalogue group = [] {
        SatelliteCatalogue loaded;
        LoadElementText(loaded, test::GeneratedCatalogueFromFile(std::string(LUMOK_BENCH_DATA) + "/visual.tle",
                                                                 kGroupSets, test::GeneratedFormat::twoLine));
        return loaded;
    }();
    return group;
}

// The whole group's day with every pass described, as "passes --details" and the dialog run it, on the
// benchmark's number of threads.
void BM_GroupPassesWithDetailsOneDay(benchmark::State& state) {
    if (Group().count != kGroupSets) {
        state.SkipWithError("the generated group did not load");
        return;
    }
    const PredictionRequest request = OneDay(0, 0);
    const Observer krakow = Krakow();
    std::int64_t described = 0;
    PredictionSink sink;
    sink.context = &described;
    sink.resultDescribed = [](void* context, const PassDetails&) { ++*static_cast<std::int64_t*>(context); };
    PredictionTable table;
    for (auto _ : state) {
        described = 0;
        table = RunPrediction(Group(), request, krakow, sink, {.threads = static_cast<std::int32_t>(state.range(0))});
        benchmark::DoNotOptimize(table.results.data());
    }
    state.counters["satellite_days"] =
        benchmark::Counter(static_cast<double>(Group().count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["results"] = static_cast<double>(described);
    state.counters["passes"] = table.passes;
}

void BM_PassesOneDay(benchmark::State& state) { Predict(state, 0, 0); }
void BM_PassDetailsOneDay(benchmark::State& state) { Describe(state, 0); }
void BM_FlareDetailsOneDay(benchmark::State& state) { Describe(state, 1); }
void BM_VisiblePassesOneDay(benchmark::State& state) { Predict(state, 0, 1); }
void BM_FlaresOneDay(benchmark::State& state) { Predict(state, 1, 0); }

BENCHMARK(BM_PassesOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisiblePassesOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlaresOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassDetailsOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllPassesOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsOfAllPassesOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlareDetailsOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupPassesWithDetailsOneDay)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(AllCores())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace lumok
