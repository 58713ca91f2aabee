// Passes of satellites on 12-hour orbits against a rise finder of our own: a one-second scan of
// the same propagation and look angles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "decayed_orbit_fixture.h"
#include "orbit/front_end.h"
#include "predict_test_support.h"
#include "sky/look_angles.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

// The instants (days) of the first second above the horizon of each pass in [start, end); a
// satellite up at the start counts as rising there.
std::vector<JulianDate> RisesByScan(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate start,
                                    JulianDate end, const Observer& site) {
    std::vector<JulianDate> rises;
    bool wasUp = false;
    const auto seconds = static_cast<std::int64_t>((end - start) / kSecond);
    const std::vector<bool> upEachSecond = test::UpEachSecond(catalogue, index, start, seconds, site);
    for (std::int64_t s = 0; s < seconds; ++s) {
        const bool up = upEachSecond[static_cast<std::size_t>(s)];
        if (up && !wasUp) {
            rises.push_back(start + static_cast<double>(s) * kSecond);
        }
        wasUp = up;
    }
    return rises;
}

struct ObserverCase {
    std::string name;
    double latitude;
    double longitude;
};

class LongOrbitPasses : public test::PredictionTest, public ::testing::WithParamInterface<ObserverCase> {};

// 72 hours from 2026 August 28.0 UT for two GPS satellites and MOLNIYA 3-50: every rise the scan
// finds has its result, at most one 50-second step after it, and no pass has two.
TEST_P(LongOrbitPasses, EveryRiseHasItsResultWithinOneStep) {
    ASSERT_TRUE(ReadElementFile(catalogue_, "elements/sample.tle"));
    Place(GetParam().latitude, GetParam().longitude, 0.0);
    PredictionRequest request;
    request.start = {2026, 8, 28, 0, 0, 0};
    request.hours = 72;
    const JulianDate start = JulianDateFromCalendar(2026, 8, 28, 0, 0, 0);
    const JulianDate end = start + 3.0;
    for (const std::string_view name : {"NAVSTAR 46", "NAVSTAR 59", "MOLNIYA 3-50"}) {
        std::int32_t index = 0;
        while (
            index < catalogue_.count &&
            std::string_view(catalogue_.entries[static_cast<std::size_t>(index)].name.data()).substr(0, name.size()) !=
                name) {
            ++index;
        }
        ASSERT_LT(index, catalogue_.count) << name;
        SelectOnly(index);
        const std::vector<PredictionResult> results =
            test::Results(RunPrediction(catalogue_, request, observer_, PredictionSink{}));
        // A rise in the last step of the span may fall after the search's last step.
        std::vector<JulianDate> rises = RisesByScan(catalogue_, index, start, end - 60.0 * kSecond, observer_);
        ASSERT_GE(rises.size(), 3u) << name;
        ASSERT_EQ(results.size(), rises.size()) << name;
        for (std::size_t i = 0; i < rises.size(); ++i) {
            EXPECT_GE(results[i].time, rises[i] - 0.5 * kSecond) << name << " pass " << i;
            EXPECT_LE(results[i].time, rises[i] + 50.0 * kSecond) << name << " pass " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Observers, LongOrbitPasses,
                         ::testing::Values(ObserverCase{"London52N", 52.0, 0.0},
                                           ObserverCase{"CapeTown34S", -33.9, 18.4}),
                         [](const ::testing::TestParamInfo<ObserverCase>& tested) { return tested.param.name; });

// A polar orbit whose perigee, over the north pole, lies below the earth's equatorial radius but above
// the ice, seen from the pole: it rises high in every orbit, but its propagation gives no orbit, and
// the prediction skips it.
class DecayedSatellite : public test::PredictionTest {};

TEST_F(DecayedSatellite, HasNoPasses) {
    ASSERT_TRUE(ReadElementFile(catalogue_, "elements/sample.tle"));
    ElementSet& decayed = catalogue_.entries[0];
    test::MakePolarOrbitBelowTheEquatorialRadius(decayed);
    Place(89.9, 0.0, 0.0);
    SelectOnly(0);
    PredictionRequest request;
    request.start = {2026, 8, 28, 0, 0, 0};
    request.hours = 12;
    EXPECT_TRUE(RunPrediction(catalogue_, request, observer_, PredictionSink{}).results.empty());
}

}  // namespace
}  // namespace lumok
