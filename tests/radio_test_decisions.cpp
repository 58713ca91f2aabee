#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "radio/pointing_decision.h"
#include "radio/tuning_decision.h"
#include "test_case_names.h"

namespace lumok {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TuningCase {
    const char* what;
    std::optional<RigCommand> sent;
    RigCommand wanted;
    double stepHz;
    bool sends;
};

class NextRigCommandTest : public ::testing::TestWithParam<TuningCase> {};

TEST_P(NextRigCommandTest, SendsOnlyAStepWorthIt) {
    const TuningCase& c = GetParam();
    const std::optional<RigCommand> next = NextRigCommand(c.sent, c.wanted, c.stepHz);
    EXPECT_EQ(next.has_value(), c.sends);
    if (next) {
        EXPECT_EQ(*next, c.wanted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NextRigCommandTest,
    ::testing::Values(TuningCase{"nothing sent yet", std::nullopt, {145800000, std::nullopt}, 10.0, true},
                      TuningCase{"downlink moved less than the step", RigCommand{145800000, std::nullopt},
                                 {145800009, std::nullopt}, 10.0, false},
                      TuningCase{"downlink moved by the step", RigCommand{145800000, std::nullopt},
                                 {145799990, std::nullopt}, 10.0, true},
                      TuningCase{"uplink moved by the step", RigCommand{145800000, 435000000},
                                 {145800001, 435000010}, 10.0, true},
                      TuningCase{"uplink moved less than the step", RigCommand{145800000, 435000000},
                                 {145800001, 435000009}, 10.0, false},
                      TuningCase{"uplink became known", RigCommand{145800000, std::nullopt},
                                 {145800000, 435000000}, 10.0, true},
                      TuningCase{"uplink no longer known", RigCommand{145800000, 435000000},
                                 {145800000, std::nullopt}, 10.0, true},
                      TuningCase{"step 0 still keeps the same frequency unsent", RigCommand{145800000, std::nullopt},
                                 {145800000, std::nullopt}, 0.0, false},
                      TuningCase{"step 0 sends a 1 Hz change", RigCommand{145800000, std::nullopt},
                                 {145800001, std::nullopt}, 0.0, true}),
    test::CaseNameFromWhat{});

TEST(TuningFor, RoundsToWholeHertzAndRefusesWhatIsNoFrequency) {
    EXPECT_EQ(TuningFor(145.8000004, 435.2999996), (RigCommand{145800000, 435300000}));
    EXPECT_EQ(TuningFor(145.8, std::nullopt), (RigCommand{145800000, std::nullopt}));
    EXPECT_EQ(TuningFor(kNaN, 435.0), std::nullopt);
    EXPECT_EQ(TuningFor(0.0, 435.0), std::nullopt);
    EXPECT_EQ(TuningFor(145.8, kNaN), (RigCommand{145800000, std::nullopt}));
}

struct PointingCase {
    const char* what;
    double azimuth;
    double elevation;
    RotatorCommand expected;
};

class PointingForTest : public ::testing::TestWithParam<PointingCase> {};

constexpr PointingSettings kPointing{.stepDegrees = 0.5, .minimumElevation = 5.0, .parkAzimuth = 180.0,
                                     .parkElevation = 10.0};

TEST_P(PointingForTest, FollowsTheSatelliteAboveTheMinimumElevationAndParksBelowIt) {
    const PointingCase& c = GetParam();
    const std::optional<RotatorCommand> pointing = PointingFor(c.azimuth, c.elevation, kPointing);
    ASSERT_TRUE(pointing.has_value());
    EXPECT_DOUBLE_EQ(pointing->azimuth, c.expected.azimuth);
    EXPECT_DOUBLE_EQ(pointing->elevation, c.expected.elevation);
}

INSTANTIATE_TEST_SUITE_P(Positions, PointingForTest,
                         ::testing::Values(PointingCase{"well above", 123.25, 42.5, {123.25, 42.5}},
                                           PointingCase{"at the minimum elevation", 10.0, 5.0, {10.0, 5.0}},
                                           PointingCase{"just below the minimum", 10.0, 4.99, {180.0, 10.0}},
                                           PointingCase{"below the horizon", 300.0, -20.0, {180.0, 10.0}},
                                           PointingCase{"azimuth of a full turn", 360.0, 30.0, {0.0, 30.0}},
                                           PointingCase{"negative azimuth", -90.0, 30.0, {270.0, 30.0}}),
                         test::CaseNameFromWhat{});

TEST(PointingFor, NoOrbitPointsNowhereAndAParkBelowTheHorizonIsTheHorizon) {
    EXPECT_EQ(PointingFor(kNaN, 20.0, kPointing), std::nullopt);
    EXPECT_EQ(PointingFor(20.0, kNaN, kPointing), std::nullopt);
    const PointingSettings low{.parkAzimuth = 400.0, .parkElevation = -5.0};
    EXPECT_EQ(PointingFor(20.0, -1.0, low), (RotatorCommand{40.0, 0.0}));
    const PointingSettings belowHorizon{.minimumElevation = -3.0};
    EXPECT_EQ(PointingFor(20.0, -1.0, belowHorizon), (RotatorCommand{20.0, 0.0}));
}

struct RotatorStepCase {
    const char* what;
    std::optional<RotatorCommand> sent;
    RotatorCommand wanted;
    bool sends;
};

class NextRotatorCommandTest : public ::testing::TestWithParam<RotatorStepCase> {};

TEST_P(NextRotatorCommandTest, SendsOnlyAnAngleChangeWorthIt) {
    const RotatorStepCase& c = GetParam();
    EXPECT_EQ(NextRotatorCommand(c.sent, c.wanted, 0.5).has_value(), c.sends);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NextRotatorCommandTest,
    ::testing::Values(RotatorStepCase{"nothing sent yet", std::nullopt, {10.0, 10.0}, true},
                      RotatorStepCase{"both moved less than the step", RotatorCommand{10.0, 10.0}, {10.4, 9.6}, false},
                      RotatorStepCase{"azimuth moved by the step", RotatorCommand{10.0, 10.0}, {10.5, 10.0}, true},
                      RotatorStepCase{"elevation moved by the step", RotatorCommand{10.0, 10.0}, {10.0, 9.5}, true},
                      RotatorStepCase{"crossing north", RotatorCommand{359.9, 10.0}, {0.1, 10.0}, true},
                      RotatorStepCase{"the same place", RotatorCommand{10.0, 10.0}, {10.0, 10.0}, false}),
    test::CaseNameFromWhat{});

}  // namespace
}  // namespace lumok
