// The real dummy rotator (rotctld -m 1, which turns 6 degrees a second), set to each kind of rotator's ranges,
// following a planned pass in a simulated run: the pass's instants a second apart, paced in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "elements/element_loader.h"
#include "elements_test_support.h"
#include "predict/radio_sky.h"
#include "predict_test_support.h"
#include "radio/hamlib_protocol.h"
#include "radio/pass_plan.h"
#include "radio/radio_control.h"
#include "radio_test_daemons.h"
#include "test_case_names.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr double kDummySpeed = 6.0;        // degrees a second
constexpr LinkTimings kTestTimings{.connectMs = 300, .answerMs = 500, .retryMs = 100};

// The ISS from 45 degrees north on 2026 August 28 from 01:22:05 to 01:32:35 UTC: from 271 degrees (west)
// through north, 31 degrees high there, to 63 (east north east).
const std::string kIss =
    test::Group("ISS (ZARYA)", "1 25544U 98067A   26239.53072227  .00008959  00000+0  16667-3 0  9999",
                "2 25544  51.6325 306.9725 0007720  89.1136 271.0737 15.49656235582817");
const JulianDate kFrom = JulianDateFromCalendar(2026, 8, 28, 0, 0, 0);

struct Degrees {
    double azimuth = 0.0;
    double elevation = 0.0;
};

Degrees SatelliteAt(const SatelliteCatalogue& catalogue, JulianDate jd, Observer& site) {
    const RadioSky sky = ComputeRadioSky(jd, test::Satellite(catalogue, 0), site, 0.0, 0.0);
    return {sky.look.azimuth * kRadiansToDegrees, sky.look.elevation * kRadiansToDegrees};
}

double DegreesApart(const Degrees& a, const Degrees& b) {
    constexpr double kDegree = 0.017453292519943295;
    const double dot = std::cos(a.elevation * kDegree) * std::cos(b.elevation * kDegree) *
                           std::cos((a.azimuth - b.azimuth) * kDegree) +
                       std::sin(a.elevation * kDegree) * std::sin(b.elevation * kDegree);
    return std::acos(std::clamp(dot, -1.0, 1.0)) / kDegree;
}

std::optional<Degrees> DummyPosition(const HamlibAddress& address) {
    const std::vector<std::string> lines = test::AskDaemon(address, kGetPositionCommand, kPositionLines);
    if (lines.size() != 2 || !ParseDegrees(lines[0]) || !ParseDegrees(lines[1])) {
        return std::nullopt;
    }
    return Degrees{*ParseDegrees(lines[0]), *ParseDegrees(lines[1])};
}

struct RunCase {
    const char* what;
    RotatorKind kind;
    const char* configuration;  // the dummy's ranges
    PlanKind expected;
};

class RotatorRunTest : public test::PredictionTest, public testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadElementText(catalogue_, kIss), 1);
        Place(45.0, 19.94, 100.0);
    }
};

TEST_P(RotatorRunTest, TheDummyFollowsThePlanAcrossNorthAtTheSpeedItTurns) {
    const RunCase& c = GetParam();
    test::HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort(), c.configuration);
    ASSERT_TRUE(rotctld.Listening());
    const PointingSettings pointing{.stepDegrees = 0.5, .rotator = c.kind};
    const std::optional<PassPlan> plan =
        PlanNextPass(catalogue_, {.satellite = 0, .pointing = pointing}, kFrom, observer_);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->rotator.kind, c.expected);

    // Where the satellite passes north.
    JulianDate north = plan->rise;
    while (north < plan->set && SatelliteAt(catalogue_, north + kSecond, observer_).azimuth > 180.0) {
        north += kSecond;
    }
    ASSERT_LT(north, plan->set);
    // From the dummy's own start (0, 0), sent as the park position, the plan's rotator turns at full speed to
    // where the plan points then and then follows; long enough before the crossing to get there.
    const RotatorCommand there = PlannedPointing(plan->rotator, c.kind, north - 10.0 * kSecond,
                                                 SatelliteAt(catalogue_, north - 10.0 * kSecond, observer_).azimuth,
                                                 SatelliteAt(catalogue_, north - 10.0 * kSecond, observer_).elevation);
    const double turnSeconds = std::ceil(std::max(std::abs(there.azimuth), there.elevation) / kDummySpeed) + 12.0;
    const bool crossing = c.expected == PlanKind::crossing;
    // Through the crossing's turn round the circle, and on until the dummy has caught up.
    const double afterSeconds = crossing ? 360.0 / kDummySpeed + 15.0 : 10.0;
    const JulianDate first = north - turnSeconds * kSecond;
    const int seconds = static_cast<int>(turnSeconds + afterSeconds);

    RadioControl control(kTestTimings);
    control.Apply({.rotator = rotctld.Address(), .pointing = pointing});
    ASSERT_EQ(SentCommandsText(control.Follow({.time = plan->prepositionFrom - kSecond}, plan)), "P 0.00 0.00");
    std::optional<RotatorCommand> last = RotatorCommand{0.0, 0.0};
    std::optional<Degrees> wasAt;
    std::optional<Degrees> aimedAt;  // the satellite where the last command pointed
    int followed = 0;                // seconds checked against the satellite
    double lowestDuringTurn = 1e9;
    double highestDuringTurn = -1e9;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n <= seconds; ++n) {
        std::this_thread::sleep_until(start + std::chrono::seconds(n));
        const JulianDate jd = first + n * kSecond;
        const std::optional<Degrees> at = DummyPosition(rotctld.Address());
        ASSERT_TRUE(at.has_value()) << n;
        const bool following =
            jd - kSecond >= north - 10.0 * kSecond &&
            (!crossing || jd - kSecond >= plan->rotator.change + (360.0 / kDummySpeed + 5.0) * kSecond);
        if (following && aimedAt) {
            EXPECT_LE(DegreesApart(*at, *aimedAt), 1.0) << n << ": " << at->azimuth << " " << at->elevation;
            ++followed;
        }
        if (wasAt) {
            // The dummy never swings across its stop: it goes round at its own speed.
            EXPECT_LE(std::abs(at->azimuth - wasAt->azimuth), kDummySpeed + 0.5) << n;
        }
        if (crossing && jd >= plan->rotator.change && jd <= plan->rotator.change + 60.0 * kSecond) {
            lowestDuringTurn = std::min(lowestDuringTurn, at->azimuth);
            highestDuringTurn = std::max(highestDuringTurn, at->azimuth);
        }
        wasAt = at;
        const Degrees satellite = SatelliteAt(catalogue_, jd, observer_);
        const SentCommands sent =
            control.Follow({.time = jd, .azimuth = satellite.azimuth, .elevation = satellite.elevation}, plan);
        if (sent.rotator) {
            EXPECT_LE(std::abs(sent.rotator->azimuth - last->azimuth), kDummySpeed + 1e-9) << n;
            EXPECT_LE(std::abs(sent.rotator->elevation - last->elevation), kDummySpeed + 1e-9) << n;
            last = sent.rotator;
        }
        aimedAt = satellite;
        ASSERT_NE(control.RotatorStatus().state, LinkState::refused) << control.RotatorStatus().answer;
    }
    EXPECT_GE(followed, 8);
    if (crossing) {
        // Round through the south, not across north.
        EXPECT_LT(lowestDuringTurn, 180.0);
        EXPECT_GT(highestDuringTurn, 180.0);
    }
    control.Stop();
}

INSTANTIATE_TEST_SUITE_P(RotatorKinds, RotatorRunTest,
                         testing::Values(RunCase{"overlap",
                                                 {AzimuthRange::from0To450, ElevationRange::from0To90, kDummySpeed},
                                                 "min_az=0,max_az=450",
                                                 PlanKind::overlap},
                                         RunCase{"flip",
                                                 {AzimuthRange::from0To360, ElevationRange::from0To180, kDummySpeed},
                                                 "min_az=0,max_az=360,max_el=180",
                                                 PlanKind::flip},
                                         RunCase{
                                             "stop in the south",
                                             {AzimuthRange::fromMinus180To180, ElevationRange::from0To90, kDummySpeed},
                                             "min_az=-180,max_az=180",
                                             PlanKind::direct},
                                         RunCase{"plain, crossing the stop",
                                                 {AzimuthRange::from0To360, ElevationRange::from0To90, kDummySpeed},
                                                 "min_az=0,max_az=360",
                                                 PlanKind::crossing}),
                         test::CaseNameFromWhat{});

}  // namespace
}  // namespace lumok
