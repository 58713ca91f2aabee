// Pass details against a second method of our own: a one-second scan of the same propagation and
// look angles (a millisecond scan about the top for the highest elevation), and the search's own
// step classifying each second as visible or not.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/propagator.h"
#include "predict/pass_details.h"
#include "predict/pass_details_table.h"
#include "predict/prediction_step.h"
#include "predict_test_support.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

// Julian dates count days, so a tolerance or a step in seconds is multiplied by this, and a
// difference of dates is divided by it to read in seconds.
constexpr double kSecond = 1.0 / 86400.0;

// The same satellite's elevation for the observer, run on from instant to instant.
struct Scanner {
    // Elevation moves this propagator along, so it cannot be const, and each pass scanned gets a
    // Scanner of its own.
    Propagator satellite;
    const Observer& site;

    double Elevation(JulianDate t) {
        const Propagation p = satellite.ContinueTo(t);
        LookAngles look;
        // Refraction stays off so that the horizon is plain elevation 0, the limit the walks in
        // Scan compare with.
        ComputeLookAngles(ObserverFrameAt(t, site), p.position, p.velocity, look, Azimuth::onlyAboveHorizon,
                          Refraction::none);
        return look.elevation;
    }
};

struct ScannedPass {
    JulianDate rise = 0.0;  // first second up
    JulianDate set = 0.0;   // last second up
    JulianDate top = 0.0;
    double highest = -1.0;         // rad
    JulianDate visibleFrom = 0.0;  // the longest run of visible seconds
    JulianDate visibleTo = 0.0;
    bool visible = false;
    // kNoMagnitude counts as fainter than a real magnitude: std::min replaces it at the first
    // visible second that has one, and it is still here if none had.
    double brightest = kNoMagnitude;
};

// The pass that is up at `inside`, scanned from up to `before` earlier to `after` later.
ScannedPass Scan(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate inside, double before,
                 double after, Observer& site) {
    ScannedPass pass;
    Scanner scanner{test::Satellite(catalogue, index), site};
    const auto seconds = static_cast<std::int64_t>((before + after) / kSecond);
    const JulianDate first = inside - before;
    std::vector<double> elevation(static_cast<std::size_t>(seconds));
    for (std::int64_t s = 0; s < seconds; ++s) {
        elevation[static_cast<std::size_t>(s)] = scanner.Elevation(first + static_cast<double>(s) * kSecond);
    }
    // The second at or just before `inside`. Walking outwards from here and stopping at the first
    // second not above the horizon keeps a neighbouring pass in the window out of the result.
    auto at = static_cast<std::int64_t>(before / kSecond);
    std::int64_t rise = at;
    while (rise > 0 && elevation[static_cast<std::size_t>(rise - 1)] > 0.0) {
        --rise;
    }
    std::int64_t set = at;
    while (set + 1 < seconds && elevation[static_cast<std::size_t>(set + 1)] > 0.0) {
        ++set;
    }
    pass.rise = first + static_cast<double>(rise) * kSecond;
    pass.set = first + static_cast<double>(set) * kSecond;
    // The range's end is exclusive, hence set + 1. Subtracting begin(), not begin() + rise, gives
    // an index that counts from `first` like the others.
    const auto top = std::max_element(elevation.begin() + rise, elevation.begin() + set + 1) - elevation.begin();
    const JulianDate coarseTop = first + static_cast<double>(top) * kSecond;
    // The elevation curve is smooth, so its true top lies within a second of the highest sample;
    // 2001 samples a millisecond apart cover both sides.
    for (int ms = -1000; ms <= 1000; ++ms) {
        const JulianDate t = coarseTop + ms * 1.0e-3 * kSecond;
        const double e = scanner.Elevation(t);
        if (e > pass.highest) {
            pass.highest = e;
            pass.top = t;
        }
    }

    // The step search gets a fresh propagator instead of going on from where the millisecond scan
    // left the other.
    Propagator satellite = test::Satellite(catalogue, index);
    StepOutputs out;
    // -1 means that no run of visible seconds is open.
    std::int64_t runStart = -1;
    for (std::int64_t s = rise; s <= set; ++s) {
        const JulianDate t = first + static_cast<double>(s) * kSecond;
        const StepStatus status = PredictionStep(t, satellite, site, PredictionMode::passes, out);
        const bool visible = status == StepStatus::Visible;
        if (visible && runStart < 0) {
            runStart = s;
        }
        if (visible) {
            // Taken over all the visible seconds of the pass, also those outside the longest run
            // that visibleFrom and visibleTo describe.
            pass.brightest = std::min(pass.brightest, out.magnitude);
        }
        // A run closes at the first second that is not visible, or at the pass's last second while
        // still visible. Visible from 10 to 14 and not at 15 ends at 14; visible at s == set ends
        // at s itself. Without the second case a run lasting until the set would be lost.
        if (runStart >= 0 && (!visible || s == set)) {
            const std::int64_t runEnd = visible ? s : s - 1;
            // The kept run's length is worked back from dates and may be off by a rounding, so
            // half a second is added: after a run of 60 s another of 60 s does not replace it (60
            // > 60.5 fails), one of 61 s does.
            if (!pass.visible || runEnd - runStart > (pass.visibleTo - pass.visibleFrom) / kSecond + 0.5) {
                pass.visible = true;
                pass.visibleFrom = first + static_cast<double>(runStart) * kSecond;
                pass.visibleTo = first + static_cast<double>(runEnd) * kSecond;
            }
            runStart = -1;
        }
    }
    return pass;
}

std::string Name(const SatelliteCatalogue& catalogue, std::int32_t index) {
    // Copies exactly 24 characters without looking for a terminator, so the name field must hold
    // at least that many; padding is kept.
    return std::string(catalogue.entries[static_cast<std::size_t>(index)].name.data(), 24);
}

class PassDetailsTest : public test::PredictionTest {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so no test runs on an empty
        // catalogue.
        ASSERT_TRUE(ReadElementFile(catalogue_, "elements/sample.tle"));
        Place(50.0614, 19.9366, 220.0);
        std::ranges::fill(catalogue_.selected, 1);
    }

    // Requests for hours 17 and 18 overlap by 23 hours, which DoNotDependOnTheSpansStart relies
    // on.
    static PredictionRequest Request(int hour) {
        PredictionRequest request;
        request.start = {2026, 8, 28, hour, 0, 0};
        request.hours = 24;
        return request;
    }

    // The same request and observer go to both calls, so the passes are described against the span
    // they were found in.
    std::vector<PassDetails> Describe(const PredictionRequest& request) {
        const PassDetailsTable described = DescribePredictionTable(
            catalogue_, RunPrediction(catalogue_, request, observer_, PredictionSink{}), request, observer_);
        return described.entries;
    }
};

// Every pass of the sample's near-earth and 12-hour satellites over Krakow in a day (the
// geostationary ones have none): rise, top and set within a second of the scan, the highest
// elevation within 0.01 degrees, the visible part within a second and its brightest magnitude at
// least as bright as the brightest second's, within 0.05.
TEST_F(PassDetailsTest, AgreeWithAOneSecondScan) {
    const std::vector<PassDetails> all = Describe(Request(18));
    // Guards against a search that finds little or nothing, which the loop below would pass
    // without a check.
    ASSERT_GT(all.size(), 40u);
    int compared = 0;
    int visibleCompared = 0;
    for (const PassDetails& d : all) {
        ASSERT_EQ(d.kind, DetailsKind::pass) << Name(catalogue_, d.result.satellite);
        EXPECT_LE(d.rise.time, d.result.time);
        EXPECT_GE(d.set.time, d.result.time);
        // The rise or set of a cut pass is the span's edge and not a horizon crossing, while the
        // scan would run on to the real one.
        if (d.upAtSpanStart || d.upAtSpanEnd) {
            continue;
        }
        const std::string what = Name(catalogue_, d.result.satellite) + " at " + std::to_string(d.rise.time);
        const double hour = 1.0 / 24.0;
        // The margin of 0.05 hour is 180 s on each side: a rise described 200 s before the result
        // starts the scan 380 s before it. A described rise that is too late or a set that is too
        // early therefore still meets the true crossing.
        const ScannedPass scan =
            Scan(catalogue_, d.result.satellite, d.result.time, d.result.time - d.rise.time + 0.05 * hour,
                 d.set.time - d.result.time + 0.05 * hour, observer_);
        // The scan's rise is the first whole second up, as much as a second after the crossing,
        // and its set as much as a second before; a tighter tolerance would fail on correct
        // details.
        EXPECT_NEAR(d.rise.time, scan.rise, kSecond) << what;
        EXPECT_NEAR(d.set.time, scan.set, kSecond) << what;
        EXPECT_NEAR(d.culmination.time, scan.top, kSecond) << what;
        EXPECT_NEAR(d.culmination.elevation / kDegreesToRadians, scan.highest / kDegreesToRadians, 0.01) << what;
        EXPECT_NEAR(d.rise.elevation, 0.0, 1.0e-6) << what;
        ++compared;
        ASSERT_EQ(d.visible.found, scan.visible) << what;
        if (scan.visible) {
            EXPECT_NEAR(d.visible.from, scan.visibleFrom, kSecond) << what;
            EXPECT_NEAR(d.visible.to, scan.visibleTo, kSecond) << what;
            if (scan.brightest < kNoMagnitude) {
                EXPECT_NEAR(d.visible.brightestMagnitude, scan.brightest, 0.05) << what;
                // Smaller is brighter. The details may find a peak between two whole seconds but
                // must not be fainter than the scan: for a scanned -1.00 they may lie from -1.05
                // to -1.00.
                EXPECT_LE(d.visible.brightestMagnitude, scan.brightest + 1.0e-6) << what;
            } else {
                EXPECT_EQ(d.visible.brightestMagnitude, kNoMagnitude) << what;
            }
            ++visibleCompared;
        }
    }
    EXPECT_GT(compared, 30);
    EXPECT_GT(visibleCompared, 5);
}

// A start an hour earlier finds other steps within the same passes, and the same rise, top and set.
TEST_F(PassDetailsTest, DoNotDependOnTheSpansStart) {
    const std::vector<PassDetails> later = Describe(Request(18));
    const std::vector<PassDetails> earlier = Describe(Request(17));
    const JulianDate earlierEnd = SpanOf(Request(17)).end;
    int matched = 0;
    double worst = 0.0;
    for (const PassDetails& d : later) {
        // The earlier span ends an hour sooner, so a pass setting after that is cut or absent
        // there and has no equal to compare with.
        if (d.upAtSpanStart || d.upAtSpanEnd || d.set.time >= earlierEnd) {
            continue;
        }
        // The minute's slack only pairs up the passes; the check of a hundredth of a second below
        // does the judging.
        const auto same = std::find_if(earlier.begin(), earlier.end(), [&d](const PassDetails& e) {
            return e.result.satellite == d.result.satellite && std::fabs(e.rise.time - d.rise.time) < 60.0 * kSecond;
        });
        ASSERT_NE(same, earlier.end()) << Name(catalogue_, d.result.satellite);
        const std::string what = Name(catalogue_, d.result.satellite) + " at " + std::to_string(d.rise.time);
        for (const auto& [a, b] :
             {std::pair{d.rise.time, same->rise.time}, std::pair{d.culmination.time, same->culmination.time},
              std::pair{d.set.time, same->set.time}}) {
            worst = std::max(worst, std::fabs(a - b) / kSecond);
            // A double near 2461281 resolves about 0.04 ms when read as days, so 0.01 s is well
            // clear of rounding.
            EXPECT_NEAR(a, b, 0.01 * kSecond) << what;
        }
        ++matched;
    }
    EXPECT_GT(matched, 30);
    // Goes into googletest's XML report, so the margin left under the tolerance can be read even
    // when the test passes.
    RecordProperty("worst_seconds", std::to_string(worst));
}

// A pass already up when the span begins is described from the start, one still up at its end to
// the end; both are flagged.
TEST_F(PassDetailsTest, APassCutByTheSpanEndsAtTheSpan) {
    const PredictionRequest request = Request(18);
    const PredictionSpan span = SpanOf(request);
    const std::vector<PassDetails> all = Describe(request);
    int startCut = 0;
    int endCut = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PassDetails& d = all[i];
        Scanner scanner{test::Satellite(catalogue_, d.result.satellite), observer_};
        const std::string what = Name(catalogue_, d.result.satellite);
        // Relies on the entries being grouped by satellite and in time order: only a satellite's
        // first pass can already be up when the span begins.
        const bool first = i == 0 || all[i - 1].result.satellite != d.result.satellite;
        EXPECT_EQ(d.upAtSpanStart, first && scanner.Elevation(span.start) > 0.0) << what;
        if (d.upAtSpanStart) {
            EXPECT_EQ(d.rise.time, span.start) << what;
            ++startCut;
        } else {
            EXPECT_GT(d.rise.time, span.start) << what;
        }
        if (d.upAtSpanEnd) {
            // The search's last step can land beyond the span's end. A result found 20 s past it
            // moves the set there too, so that the set does not come before the result.
            EXPECT_EQ(d.set.time, std::max(span.end, d.result.time)) << what;
            EXPECT_GT(scanner.Elevation(d.set.time), 0.0) << what;
            ++endCut;
        }
        // Equality is allowed because a cut pass may be highest right at the span's edge.
        EXPECT_GE(d.culmination.time, d.rise.time) << what;
        EXPECT_LE(d.culmination.time, d.set.time) << what;
    }
    EXPECT_GT(startCut, 0);
    EXPECT_GT(endCut, 0);
}

// A flare keeps its instant and magnitude; its details add the antenna.
TEST_F(PassDetailsTest, AFlareKeepsItsInstantAndNamesItsAntenna) {
    ASSERT_TRUE(ReadElementFile(catalogue_, "elements/iridium.tle"));
    // The selection is filled again after the second read, so that it covers the entries the
    // catalogue holds now.
    std::ranges::fill(catalogue_.selected, 1);
    PredictionRequest request;
    request.start = {2026, 8, 28, 0, 0, 0};
    request.hours = 48;
    request.flares = 1;
    const std::vector<PassDetails> all = Describe(request);
    ASSERT_FALSE(all.empty());
    for (const PassDetails& d : all) {
        EXPECT_EQ(d.kind, DetailsKind::flare);
        // For a flare the culmination holds the flare's own instant, not the top of the pass
        // around it.
        EXPECT_EQ(d.culmination.time, d.result.time);
        EXPECT_GT(d.culmination.elevation, 0.0);
        EXPECT_GE(d.antenna, 1);
        EXPECT_LE(d.antenna, 3);
        EXPECT_FALSE(AntennaName(d.antenna).empty());
    }
}

// What the list shows of a result is its whole pass: seen at any part, it is Visible at that part's brightest.
TEST(WholePassResult, ShowsThePassesVisiblePart) {
    const JulianDate found = 2461281.0;
    const PredictionResult eclipsed{found, 3, StepStatus::Eclipsed, kNoMagnitude, kNoFlare};
    const PredictionResult inSun{found, 3, StepStatus::InSun, kNoMagnitude, kNoFlare};
    const PredictionResult flare{found, 3, StepStatus::Flare, -2.5, 0.01};
    // The window opens 0.001 day (86.4 s) after the result, so the time check below shows that the
    // result keeps its own instant and does not move to the visible part.
    const VisibleWindow seen{true, found + 0.001, found + 0.004, -3.67};
    const VisibleWindow seenUnknownBrightness{true, found + 0.001, found + 0.004, kNoMagnitude};
    struct Case {
        const char* name;
        PassDetails details;
        StepStatus status;
        double magnitude;
    };
    // The "not followed" case carries a visible window on purpose: with kind none the window must
    // be ignored and the result stay as it was found.
    const Case cases[] = {
        {"eclipsed at rise, visible later",
         {.result = eclipsed, .kind = DetailsKind::pass, .visible = seen},
         StepStatus::Visible,
         -3.67},
        {"visible, no standard magnitude",
         {.result = eclipsed, .kind = DetailsKind::pass, .visible = seenUnknownBrightness},
         StepStatus::Visible,
         kNoMagnitude},
        {"never visible", {.result = inSun, .kind = DetailsKind::pass}, StepStatus::InSun, kNoMagnitude},
        {"not followed",
         {.result = eclipsed, .kind = DetailsKind::none, .visible = seen},
         StepStatus::Eclipsed,
         kNoMagnitude},
        {"a flare", {.result = flare, .kind = DetailsKind::flare}, StepStatus::Flare, -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PredictionResult shown = WholePassResult(c.details);
        EXPECT_EQ(shown.status, c.status);
        EXPECT_EQ(shown.magnitude, c.magnitude);
        EXPECT_EQ(shown.time, found);
        EXPECT_EQ(shown.satellite, 3);
        EXPECT_EQ(shown.flareAngle, c.details.result.flareAngle);
    }
}

}  // namespace
}  // namespace lumok
