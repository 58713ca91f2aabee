#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "radio/pass_plan.h"
#include "sin_cos_baseline.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"
#include "visual_catalogue.h"

namespace lumok {
namespace {

// The ISS of bench/data/visual.tle over Krakow: its next pass from 2026-08-28 0 h UT runs from 01:22 to 01:33
// through north, 81 degrees high. The plan is made once a pass, on the window's thread, within a tick.
std::optional<std::int32_t> IssIndex() {
    const SatelliteCatalogue& catalogue = Visual();
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        if (catalogue.entries[static_cast<std::size_t>(i)].catnr == 25544) {
            return i;
        }
    }
    return std::nullopt;
}

void PlanIssPass(benchmark::State& state, RotatorKind kind) {
    const std::optional<std::int32_t> iss = IssIndex();
    if (!iss) {
        state.SkipWithError("the ISS of bench/data/visual.tle not loaded");
        return;
    }
    const PassPlanRequest request{.satellite = *iss, .pointing = {.rotator = kind}};
    const JulianDate from = JulianDateFromCalendar(2026, 8, 28, 0, 0, 0);
    Observer observer = ObserverAt(50.0614 * kDegreesToRadians, 19.9366 * kDegreesToRadians, 0.22);
    for (auto _ : state) {
        const std::optional<PassPlan> plan = PlanNextPass(Visual(), request, from, observer);
        benchmark::DoNotOptimize(plan);
    }
    ReportBaselineRatio(state);
}

void BM_PlanNextPassPlainRotator(benchmark::State& state) { PlanIssPass(state, {}); }
void BM_PlanNextPassOverlapAndFlip(benchmark::State& state) {
    PlanIssPass(state, {AzimuthRange::from0To450, ElevationRange::from0To180});
}

BENCHMARK(BM_PlanNextPassPlainRotator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanNextPassOverlapAndFlip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumok
