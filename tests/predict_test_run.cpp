#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "elements/element_file.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/front_end.h"
#include "orbit/vector.h"
#include "predict/prediction_step.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "predict_test_support.h"
#include "sky/geodetic.h"
#include "sky/illumination.h"
#include "sky/look_angles.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"
#include "sky/sun.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using test::PredictionTest;
using test::Results;
using test::SinkRecord;

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kEarth = 6378.135;  // km

// 2026-08-28, a day after the bundled sets' epochs.
constexpr PredictionStart kDay{2026, 8, 28, 0, 0, 0};

JulianDate StartOf(const PredictionStart& s) {
    return JulianDateFromCalendar(s.year, s.month, s.day, s.hour, s.minute, s.second);
}

PredictionRequest Request(const PredictionStart& start, std::uint32_t hours) {
    PredictionRequest request;
    request.start = start;
    request.hours = hours;
    return request;
}

// A run's table and what it told its sink.
struct PredictionRun {
    PredictionTable table;
    SinkRecord record;
};

PredictionRun Predict(const SatelliteCatalogue& catalogue, const PredictionRequest& request, Observer& site) {
    PredictionRun run;
    const PredictionSink sink = run.record.Sink();
    run.table = RunPrediction(catalogue, request, site, sink);
    return run;
}

// An almost circular orbit in file units, its epoch at the start of kDay.
ElementSet Circular(std::int32_t catnr, double inclination, double meanMotion, double node, double anomaly) {
    ElementSet set;
    set.epoch = 26240.0;
    set.xincl = inclination;
    set.xnodeo = node;
    set.eo = 0.0001;
    set.xmo = anomaly;
    set.xno = meanMotion;
    set.catnr = catnr;
    return set;
}

void Load(SatelliteCatalogue& catalogue, const std::vector<ElementSet>& sets) {
    catalogue.count = static_cast<std::int32_t>(sets.size());
    catalogue.entries = sets;
    catalogue.selected.assign(sets.size(), 1);
}

// --- An independent rise and set search -------------------------------------------------------

struct Pass {
    JulianDate rise;
    JulianDate set;
};

// The elevation, from the same propagation, at every second; a pass runs from the first second
// above the horizon to the first second at or below it.
std::vector<Pass> ScanPasses(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate from, JulianDate to,
                             const Observer& site) {
    std::vector<Pass> passes;
    bool wasUp = false;
    const int seconds = static_cast<int>(std::lround((to - from) * 86400.0));
    const std::vector<bool> upEachSecond = test::UpEachSecond(catalogue, index, from, seconds + 1, site);
    for (int s = 0; s <= seconds; ++s) {
        const JulianDate t = from + s * kSecond;
        const bool up = upEachSecond[static_cast<std::size_t>(s)];
        if (up && !wasUp) {
            passes.push_back({t, to});
        } else if (!up && wasUp && s > 0) {
            passes.back().set = t;
        }
        if (s == 0 && up) {
            passes.back().rise = from - 1.0;  // already up: no rise inside the span
        }
        wasUp = up;
    }
    return passes;
}

class RealPasses : public PredictionTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadElementFile(catalogue_, "elements/sample.tle"));
        ASSERT_EQ(catalogue_.entries[0].catnr, 25544);
        SelectOnly(0);
        Place(50.0614, 19.9366, 220.0);  // Krakow
    }
};

TEST_F(RealPasses, EveryPassOfTheIssFoundAtItsRise) {
    const PredictionStart from{2026, 8, 28, 8, 0, 0};
    const JulianDate start = StartOf(from);
    const JulianDate end = start + 1.0;
    const std::vector<Pass> passes = ScanPasses(catalogue_, 0, start - 0.1, end + 0.1, observer_);
    const double period = 1440.0 / catalogue_.entries[0].xno / 1440.0;  // days, near enough

    // The span starts and ends with the ISS down, with no rise in the last 0.8 orbit (whose
    // rise is counted only by a later step).
    std::vector<Pass> inside;
    for (const Pass& p : passes) {
        ASSERT_FALSE(p.rise < start && p.set > start);
        ASSERT_FALSE(p.rise < end && p.set > end);
        if (p.rise > start && p.rise < end) {
            ASSERT_LT(p.rise, end - 0.8 * period);
            inside.push_back(p);
        }
    }
    // Several runs of passes on consecutive orbits.
    int consecutive = 0;
    for (std::size_t i = 1; i < inside.size(); ++i) {
        consecutive += inside[i].rise - inside[i - 1].rise < 1.2 * period ? 1 : 0;
    }
    ASSERT_GE(consecutive, 3);

    const PredictionRun run = Predict(catalogue_, Request(from, 24), observer_);
    const SinkRecord& record = run.record;
    const std::vector<PredictionResult> results = Results(run.table);
    // One result per pass at its first step up: the coarse steps below the horizon are 50 s,
    // so a pass shorter than that may slip through.
    std::size_t found = 0;
    for (const Pass& p : inside) {
        const auto n = std::count_if(results.begin(), results.end(), [&](const PredictionResult& r) {
            return r.time >= p.rise - 1e-9 && r.time < p.set;
        });
        if (p.set - p.rise > 50.0 * kSecond) {
            EXPECT_EQ(n, 1) << "pass rising at " << (p.rise - start) * 86400.0 << " s";
        }
        found += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(found, results.size());
    for (const PredictionResult& r : results) {
        const auto pass = std::find_if(inside.begin(), inside.end(),
                                       [&](const Pass& p) { return r.time >= p.rise - 1e-9 && r.time < p.set; });
        ASSERT_NE(pass, inside.end());
        EXPECT_LE(r.time - pass->rise, 50.0 * kSecond + 1e-9);
        EXPECT_EQ(r.satellite, 0);
    }
    EXPECT_EQ(run.table.passes, static_cast<std::int32_t>(run.table.results.size()));
    EXPECT_EQ(record.results.size(), results.size());
    ASSERT_EQ(static_cast<std::int32_t>(record.satellitesDone.size()), catalogue_.count);
    EXPECT_EQ(record.satellitesDone.back(), catalogue_.count);
    EXPECT_EQ(record.tenths.front(), 0);
    EXPECT_EQ(record.tenths.back(), 10);
}

// Whether the satellite stands above the horizon at t, from a fresh propagation.
bool UpAt(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate t, const Observer& site) {
    const Propagation p = test::Satellite(catalogue, index).At(t);
    LookAngles look;
    ComputeLookAngles(ObserverFrameAt(t, site), p.position, p.velocity, look, Azimuth::onlyAboveHorizon,
                      Refraction::none);
    return look.elevation > 0.0;
}

// With "SatPredictVisible" 0 every step up is a result, so the step rules alone fix when each
// result falls: 50 s steps while down, 30 s from a step up, and after a result a jump of 0.75
// orbit with no set skip behind it.
TEST_F(RealPasses, ResultsFallOnTheStepSchedule) {
    const PredictionStart from{2026, 8, 28, 8, 0, 0};
    const JulianDate start = StartOf(from);
    const JulianDate end = start + 1.0;
    ASSERT_FALSE(UpAt(catalogue_, 0, start, observer_));
    Propagator satellite = test::Satellite(catalogue_, 0);
    StepOutputs out;
    PredictionStep(start, satellite, observer_, PredictionMode::passes, out);
    const double period = satellite.WorkingSet().period * (60.0 / 86400.0);  // days

    std::vector<JulianDate> expected;
    JulianDate t = start + 50.0 * kSecond;  // the start is down
    for (bool searching = true; searching;) {
        while (!UpAt(catalogue_, 0, t, observer_) && searching) {
            searching = t < end;
            t += 50.0 * kSecond;
        }
        if (!searching) {
            break;
        }
        expected.push_back(t);
        t += 0.75 * period;
        searching = t < end;
        t += 30.0 * kSecond;
    }
    ASSERT_GE(expected.size(), 4u);

    const std::vector<PredictionResult> results = Results(Predict(catalogue_, Request(from, 24), observer_).table);
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_NEAR((results[i].time - expected[i]) * 86400.0, 0.0, 1e-3) << "result " << i;
    }
}

// With "SatPredictVisible" 0 each pass is recorded as what its first step up finds.
TEST_F(RealPasses, TheFirstStepUpTellsTheStatus) {
    const PredictionTable table = Predict(catalogue_, Request(kDay, 24), observer_).table;
    ASSERT_GT(table.results.size(), 3u);
    int eclipsed = 0;
    for (const PredictionResult& r : Results(table)) {
        const Vector position = test::Satellite(catalogue_, 0).At(r.time).position;
        Vector sun;
        SunPosition(r.time, sun);
        LookAngles sunLook;
        ComputeLookAngles(ObserverFrameAt(r.time, observer_), sun, Vector{}, sunLook, Azimuth::always,
                          Refraction::none);
        // A cylindrical shadow, away from its edge.
        const double along = Dot(position, sun) / sun.w;
        const double across = std::sqrt(Dot(position, position) - along * along);
        if (std::fabs(across - kEarth) < 200.0) {
            continue;
        }
        StepStatus expected = StepStatus::InSun;
        if (along < 0.0 && across < kEarth) {
            expected = StepStatus::Eclipsed;
            ++eclipsed;
        } else if (sunLook.elevation < -0.13) {
            expected = StepStatus::Visible;
        }
        EXPECT_EQ(r.status, expected) << (r.time - StartOf(kDay)) * 24.0 << " h";
        if (expected == StepStatus::Visible) {
            EXPECT_LT(r.magnitude, 5.0);
            EXPECT_GT(r.magnitude, -5.0);
        } else {
            EXPECT_EQ(r.magnitude, kNoMagnitude);
        }
    }
    EXPECT_GT(eclipsed, 0);
}

TEST_F(RealPasses, VisibleOnlyKeepsDarkSkyPassesBrighterThanTheLimit) {
    PredictionRequest request = Request(kDay, 72);
    request.satPredictVisible = 1;
    const std::vector<PredictionResult> visible = Results(Predict(catalogue_, request, observer_).table);
    ASSERT_GT(visible.size(), 2u);
    for (const PredictionResult& r : visible) {
        EXPECT_EQ(r.status, StepStatus::Visible);
        EXPECT_LT(r.magnitude, 20.0);
        Vector sun;
        SunPosition(r.time, sun);
        LookAngles sunLook;
        ComputeLookAngles(ObserverFrameAt(r.time, observer_), sun, Vector{}, sunLook, Azimuth::always,
                          Refraction::none);
        EXPECT_LT(sunLook.elevation, -0.13);
    }
    // A limit below the brightest of them keeps only those brighter still.
    const double brightest = std::min_element(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
                                 return a.magnitude < b.magnitude;
                             })->magnitude;
    request.satPredictMag = brightest + 0.5;
    PredictionTable table = Predict(catalogue_, request, observer_).table;
    ASSERT_FALSE(table.results.empty());
    for (const PredictionResult& r : Results(table)) {
        EXPECT_LT(r.magnitude, brightest + 0.5);
    }
    request.satPredictMag = -10.0;
    table = Predict(catalogue_, request, observer_).table;
    EXPECT_TRUE(table.results.empty());
}

TEST_F(RealPasses, MoreThanAHundredHoursReadsAsOne) {
    PredictionTable table = Predict(catalogue_, Request(kDay, 1), observer_).table;
    const std::vector<PredictionResult> oneHour = Results(table);
    const std::int32_t passes = table.passes;
    table = Predict(catalogue_, Request(kDay, 150), observer_).table;
    const std::vector<PredictionResult> tooLong = Results(table);
    ASSERT_EQ(tooLong.size(), oneHour.size());
    for (std::size_t i = 0; i < oneHour.size(); ++i) {
        EXPECT_EQ(tooLong[i].time, oneHour[i].time);
    }
    EXPECT_EQ(table.passes, passes);
    // A hundred hours is taken as it is.
    table = Predict(catalogue_, Request(kDay, 100), observer_).table;
    EXPECT_GT(table.results.size(), 20u);
    EXPECT_GT(Results(table).back().time, StartOf(kDay) + 4.0);
}

TEST_F(RealPasses, NoHoursMakeOneStep) {
    const JulianDate day = StartOf(kDay);
    const std::vector<Pass> passes = ScanPasses(catalogue_, 0, day, day + 0.5, observer_);
    ASSERT_GE(passes.size(), 2u);
    // Starting 10 s after a rise: one step of 30 s, which is the result.
    const Pass& p = passes[1];
    ASSERT_GT(p.set - p.rise, 60.0 * kSecond);
    const int second = static_cast<int>(std::lround((p.rise - day) * 86400.0)) + 10;
    PredictionStart start = kDay;
    start.second = second;
    PredictionRun run = Predict(catalogue_, Request(start, 0), observer_);
    ASSERT_EQ(run.table.results.size(), 1u);
    EXPECT_NEAR((run.table.results[0].time - day) * 86400.0, second + 30.0, 1e-3);
    EXPECT_EQ(run.table.passes, 0);  // up from the start: no rise
    EXPECT_EQ(run.record.tenths.front(), 0);
    EXPECT_EQ(run.record.tenths.back(), 10);
    EXPECT_LE(run.record.tenths.size(), 11u);
    // Starting after the set: one step of 50 s, nothing found.
    start.second = static_cast<int>(std::lround((p.set - day) * 86400.0)) + 10;
    run = Predict(catalogue_, Request(start, 0), observer_);
    EXPECT_TRUE(run.table.results.empty());
    EXPECT_EQ(run.record.tenths.back(), 10);
}

// The jump of 0.75 orbit after a pass's result carries the search past the span's end in one go: the
// tenths it passes over are still reported, up to the last.
TEST_F(RealPasses, AResultsJumpPastTheEndStillReportsEveryTenth) {
    const JulianDate day = StartOf(kDay);
    const std::vector<Pass> passes = ScanPasses(catalogue_, 0, day, day + 0.5, observer_);
    ASSERT_GE(passes.size(), 2u);
    PredictionStart start = kDay;
    start.second = static_cast<int>(std::lround((passes[1].rise - day) * 86400.0)) - 300;
    const PredictionRun run = Predict(catalogue_, Request(start, 1), observer_);
    ASSERT_EQ(run.table.results.size(), 1u);
    EXPECT_EQ(run.record.tenths, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(RealPasses, ARefusedStartSearchesAMeaninglessSpan) {
    // 1500 lies before the calendar conversions' range: the two hours start at -1.0 minus the
    // local offset, some 6700 years before the element set's epoch.
    PredictionRequest request = Request({1500, 8, 28, 0, 0, 0}, 2);
    request.localOffset = 1.0 / 24.0;
    const PredictionRun run = Predict(catalogue_, request, observer_);
    EXPECT_EQ(run.record.searchesBegun, std::vector<std::int32_t>{0});
    for (const PredictionResult& r : Results(run.table)) {
        EXPECT_GT(r.time, -1.0 - 1.0 / 24.0);
        EXPECT_LT(r.time, -1.0 + 1.0 / 24.0);
    }
}

TEST_F(RealPasses, AnIssPassFromTheLocalStartTime) {
    const std::vector<PredictionResult> utc = Results(Predict(catalogue_, Request(kDay, 24), observer_).table);
    // The same instant given as local time two hours ahead of universal time.
    PredictionRequest request = Request({2026, 8, 28, 2, 0, 0}, 24);
    request.localOffset = 2.0 / 24.0;
    const std::vector<PredictionResult> local = Results(Predict(catalogue_, request, observer_).table);
    ASSERT_EQ(local.size(), utc.size());
    for (std::size_t i = 0; i < utc.size(); ++i) {
        EXPECT_NEAR(local[i].time, utc[i].time, 1e-9);
    }
}

// --- No limit to the results -------------------------------------------------------------------

// The handheld's table held 301 results; copies of the ISS over 100 hours find many more, each copy the
// single run's passes, and the sink hears of every one.
TEST_F(RealPasses, EveryResultOfEverySatelliteIsKept) {
    constexpr std::size_t kOldLimit = 301;
    const ElementSet iss = catalogue_.entries[0];
    Load(catalogue_, {iss});
    const PredictionTable one = Predict(catalogue_, Request(kDay, 100), observer_).table;
    const std::vector<PredictionResult> single = Results(one);
    const std::size_t perSatellite = single.size();
    ASSERT_GT(perSatellite, 10u);
    const std::size_t copies = kOldLimit / perSatellite + 4;

    Load(catalogue_, std::vector<ElementSet>(copies, iss));
    const PredictionRun run = Predict(catalogue_, Request(kDay, 100), observer_);
    const std::vector<PredictionResult> results = Results(run.table);
    ASSERT_EQ(results.size(), copies * perSatellite);
    EXPECT_GT(results.size(), kOldLimit);
    EXPECT_EQ(run.record.results.size(), results.size());
    // By satellite, each the same passes as the single run's.
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].satellite, static_cast<std::int32_t>(i / perSatellite));
        EXPECT_EQ(results[i].time, single[i % perSatellite].time);
    }
    EXPECT_EQ(run.record.searchesBegun.size(), copies);
    EXPECT_EQ(run.table.passes, static_cast<std::int32_t>(copies) * one.passes);
}

// --- The filters --------------------------------------------------------------------------------

class Filters : public PredictionTest {};

TEST_F(Filters, GeostationaryImpossibleAndExcluded) {
    // A geostationary satellite: where it stands at the start, the observer at 60 N sees it
    // about 21 degrees up all day.
    const ElementSet geostationary = Circular(40001, 0.05, 1.0027, 0.0, 0.0);
    Load(catalogue_, {geostationary});
    const Propagation above = test::Satellite(catalogue_, 0).At(StartOf(kDay));
    ASSERT_TRUE(above.Succeeded());
    GeodeticPoint under;
    PositionToGeodetic(StartOf(kDay), above.position, under);
    Place(60.0, under.longitude / kDegreesToRadians, 0.0);

    const std::vector<ElementSet> sets{
        geostationary,
        Circular(40002, 0.05, 1.0027 + 2e-4, 0.0, 0.0),  // drifting, not geostationary
        Circular(40003, 5.0, 15.5, 0.0, 0.0),            // can never rise at 60 N
        Circular(40004, 51.6, 15.5, 0.0, 0.0),
        Circular(24836, 86.4, 14.34, 0.0, 0.0),  // an Iridium left out of flares
        Circular(24837, 86.4, 14.34, 30.0, 0.0),
        Circular(40005, 51.6, 15.5, 90.0, 0.0),  // not selected
    };
    Load(catalogue_, sets);
    catalogue_.selected[6] = 0;
    const std::int32_t count = catalogue_.count;

    const PredictionRun run = Predict(catalogue_, Request(kDay, 24), observer_);
    const SinkRecord& passes = run.record;
    EXPECT_EQ(passes.searchesBegun, (std::vector<std::int32_t>{1, 3, 4, 5}));
    ASSERT_EQ(static_cast<std::int32_t>(passes.satellitesDone.size()), count);
    for (std::int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(passes.satellitesDone[static_cast<std::size_t>(i)], i + 1);
    }
    // The drifting one stays up: a result at the first step, then every 0.75 orbit.
    ASSERT_FALSE(run.table.results.empty());
    EXPECT_EQ(run.table.results[0].satellite, 1);
    EXPECT_NEAR((run.table.results[0].time - StartOf(kDay)) * 86400.0, 30.0, 1e-3);
    for (const PredictionResult& r : Results(run.table)) {
        EXPECT_NE(r.satellite, 0);
        EXPECT_NE(r.satellite, 2);
        EXPECT_NE(r.satellite, 6);
    }

    PredictionRequest flares = Request(kDay, 24);
    flares.flares = 1;
    const SinkRecord flareRun = Predict(catalogue_, flares, observer_).record;
    EXPECT_EQ(flareRun.searchesBegun, (std::vector<std::int32_t>{0, 1, 3, 5}));
}

TEST_F(Filters, NothingSelected) {
    Load(catalogue_, {Circular(40004, 51.6, 15.5, 0.0, 0.0)});
    std::ranges::fill(catalogue_.selected, 0);
    const PredictionRun run = Predict(catalogue_, Request(kDay, 24), observer_);
    EXPECT_TRUE(run.table.results.empty());
    EXPECT_EQ(run.table.passes, 0);
    EXPECT_TRUE(run.record.searchesBegun.empty());
    EXPECT_EQ(run.record.satellitesDone, std::vector<std::int32_t>{1});
}

// --- A flare at its brightest step --------------------------------------------------------------

class FlareRun : public PredictionTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadElementFile(catalogue_, "elements/iridium.tle"));
        SelectOnly(0);
    }
};

Vector Unit(const Vector& v) {
    const double length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length, 1.0};
}

TEST_F(FlareRun, FoundAtItsBrightestStep) {
    // Find a moment when the sunlit satellite's front antenna (40 degrees below the horizontal,
    // straight ahead) throws the sun's reflection steeply onto the ground, and stand there.
    constexpr double kTilt = 40.0 * kDegreesToRadians;
    JulianDate t0 = 0.0;
    int second = 0;
    Vector ground;
    int lastEclipsed = -1000;
    for (second = 0; second < 3 * 3600; second += 10) {
        const JulianDate t = JulianDateFromCalendar(2026, 8, 28, 12, 0, second);
        const Propagation p = test::Satellite(catalogue_, 0).At(t);
        const Vector& position = p.position;
        const Vector& velocity = p.velocity;
        Vector sun;
        SunPosition(t, sun);
        double depth = 0.0;
        // Sunlit for the last five minutes: the steps through a shadow may be 32 s long.
        if (SatelliteEclipsed(position, sun, depth)) {
            lastEclipsed = second;
        }
        if (second - lastEclipsed < 300) {
            continue;
        }
        const Vector up = Unit(position);
        const Vector ahead = Unit(velocity);
        const Vector normal = Unit({std::cos(kTilt) * ahead.x - std::sin(kTilt) * up.x,
                                    std::cos(kTilt) * ahead.y - std::sin(kTilt) * up.y,
                                    std::cos(kTilt) * ahead.z - std::sin(kTilt) * up.z, 0.0});
        const Vector toSun = Unit({sun.x - position.x, sun.y - position.y, sun.z - position.z, 0.0});
        const double lit = Dot(toSun, normal);
        if (lit < 0.2) {
            continue;
        }
        // The reflected light's direction, and where it meets the sphere of the earth's radius.
        const Vector light{-toSun.x + 2.0 * lit * normal.x, -toSun.y + 2.0 * lit * normal.y,
                           -toSun.z + 2.0 * lit * normal.z, 1.0};
        const double b = Dot(position, light);
        const double c = Dot(position, position) - kEarth * kEarth;
        if (b * b - c <= 0.0 || b > 0.0) {
            continue;
        }
        const double lambda = -b - std::sqrt(b * b - c);
        ground = {position.x + lambda * light.x, position.y + lambda * light.y, position.z + lambda * light.z, 0.0};
        // Seen from there the satellite stands at least 30 degrees up.
        if (-Dot(light, Unit(ground)) > 0.5) {
            t0 = t;
            break;
        }
    }
    ASSERT_GT(t0, 0.0);
    GeodeticPoint place;
    PositionToGeodetic(t0, ground, place);
    observer_.latitude = place.latitude;
    observer_.longitude = place.longitude;
    observer_.altitude = place.altitude;
    Vector at;
    Vector moving;
    ObserverState(t0, observer_, at, moving);
    ASSERT_NEAR(std::sqrt((at.x - ground.x) * (at.x - ground.x) + (at.y - ground.y) * (at.y - ground.y) +
                          (at.z - ground.z) * (at.z - ground.z)),
                0.0, 0.01);

    PredictionRequest request = Request({2026, 8, 28, 12, 0, second - 1200}, 1);
    request.flares = 1;
    const std::vector<PredictionResult> results = Results(Predict(catalogue_, request, observer_).table);
    const auto nearest = std::min_element(results.begin(), results.end(), [&](const auto& a, const auto& b) {
        return std::fabs(a.time - t0) < std::fabs(b.time - t0);
    });
    ASSERT_NE(nearest, results.end());
    EXPECT_EQ(nearest->status, StepStatus::Flare);
    EXPECT_LE(std::fabs(nearest->time - t0), 1.0 * kSecond + 1e-9);
    // The reflection is aimed with a mirror square to the radius; the attitude model's mirror
    // tilts with the flight path, a few hundredths of a degree here.
    EXPECT_LT(nearest->flareAngle, 0.1 * kDegreesToRadians);
    EXPECT_LT(nearest->magnitude, -6.0);

    // The steps a second either side are fainter.
    Propagator satellite = test::Satellite(catalogue_, 0);
    StepOutputs out;
    PredictionStep(nearest->time, satellite, observer_, PredictionMode::flares, out);
    EXPECT_NEAR(out.magnitude, nearest->magnitude, 1e-9);
    for (const double side : {-1.0, 1.0}) {
        PredictionStep(nearest->time + side * kSecond, satellite, observer_, PredictionMode::flares, out);
        EXPECT_GT(out.magnitude, nearest->magnitude) << side;
    }
}

}  // namespace
}  // namespace lumok
