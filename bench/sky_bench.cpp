#include <array>

#include <benchmark/benchmark.h>

#include "elements/element_parser.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "sin_cos_baseline.h"
#include "sky/catalogue_sky.h"
#include "sky/look_angles.h"
#include "sky/moon.h"
#include "sky/observer.h"
#include "sky/planets.h"
#include "sky/star_look_angles.h"
#include "sky/sun.h"
#include "sky/view_propagation.h"

namespace lumok {
namespace {

constexpr JulianDate kNow = 2460500.25;

// The sky view's star layer at the widest setting: the sky of date, then every catalogue entry and
// its line partner.
void BM_StarLoop(benchmark::State& state) {
    static std::array<ShownStar, kStarCount> shown;
    const Observer observer = DefaultObserver();
    for (auto _ : state) {
        const CatalogueSky sky = CatalogueSkyAt(kNow, observer);
        benchmark::DoNotOptimize(SelectShownStars(sky, 5, Refraction::applied, shown));
    }
}
BENCHMARK(BM_StarLoop);

void BM_SunPosition(benchmark::State& state) {
    Vector sun;
    JulianDate jd = kNow;
    for (auto _ : state) {
        SunPosition(jd, sun);
        benchmark::DoNotOptimize(sun);
        jd += 1e-5;
    }
}
BENCHMARK(BM_SunPosition);

void BM_MoonPositionAndPhase(benchmark::State& state) {
    LookAngles look;
    GeodeticPoint sub;
    JulianDate jd = kNow;
    const Observer observer = DefaultObserver();
    for (auto _ : state) {
        MoonPosition(jd - kMoonEpoch, observer, look, sub);
        benchmark::DoNotOptimize(MoonPhase(jd));
        jd += 1e-5;
    }
}
BENCHMARK(BM_MoonPositionAndPhase);

void BM_AllPlanets(benchmark::State& state) {
    Vector v;
    for (auto _ : state) {
        for (int body = 0; body < kPlanetCount; ++body) {
            PlanetGeocentric(kNow, body, v);
            benchmark::DoNotOptimize(v);
        }
    }
}
BENCHMARK(BM_AllPlanets);

// One selected satellite of the sky view: start, SGP4, look angles, projection.
void BM_PropagateToSky(benchmark::State& state) {
    SatelliteCatalogue catalogue;
    ParseElementSet(catalogue, "REPORT CASE 88888",
                    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    8",
                    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  105", 0);
    LookAngles look;
    Vector position;
    Pixel pixel;
    const SkyPlotSettings settings;
    const Observer observer = DefaultObserver();
    JulianDate jd = 2444514.5;
    for (auto _ : state) {
        PropagateToSky(Propagator(catalogue.entries[0], ModelFamily::sgp4), observer, look, position, pixel, jd,
                       settings);
        benchmark::DoNotOptimize(look);
        jd += 1.0 / 86400.0;
    }
    ReportBaselineRatio(state);
}
BENCHMARK(BM_PropagateToSky);

}  // namespace
}  // namespace lumok
