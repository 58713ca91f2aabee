#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"
#include "radio/rotator_kind.h"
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
    ::testing::Values(
        TuningCase{"nothing sent yet", std::nullopt, {145800000, std::nullopt}, 10.0, true},
        TuningCase{"downlink moved less than the step",
                   RigCommand{145800000, std::nullopt},
                   {145800009, std::nullopt},
                   10.0,
                   false},
        TuningCase{
            "downlink moved by the step", RigCommand{145800000, std::nullopt}, {145799990, std::nullopt}, 10.0, true},
        TuningCase{"uplink moved by the step", RigCommand{145800000, 435000000}, {145800001, 435000010}, 10.0, true},
        TuningCase{
            "uplink moved less than the step", RigCommand{145800000, 435000000}, {145800001, 435000009}, 10.0, false},
        TuningCase{"uplink became known", RigCommand{145800000, std::nullopt}, {145800000, 435000000}, 10.0, true},
        TuningCase{"uplink no longer known", RigCommand{145800000, 435000000}, {145800000, std::nullopt}, 10.0, true},
        TuningCase{"step 0 still keeps the same frequency unsent",
                   RigCommand{145800000, std::nullopt},
                   {145800000, std::nullopt},
                   0.0,
                   false},
        TuningCase{
            "step 0 sends a 1 Hz change", RigCommand{145800000, std::nullopt}, {145800001, std::nullopt}, 0.0, true}),
    test::CaseNameFromWhat{});

TEST(TuningFor, RoundsToWholeHertzAndRefusesWhatIsNoFrequency) {
    EXPECT_EQ(TuningFor(145.8000004, 435.2999996), (RigCommand{145800000, 435300000}));
    EXPECT_EQ(TuningFor(145.8, std::nullopt), (RigCommand{145800000, std::nullopt}));
    EXPECT_EQ(TuningFor(kNaN, 435.0), std::nullopt);
    EXPECT_EQ(TuningFor(0.0, 435.0), std::nullopt);
    EXPECT_EQ(TuningFor(145.8, kNaN), (RigCommand{145800000, std::nullopt}));
}

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr JulianDate kRise = 2460000.5;

// A plan of the plain kind whose pre-positioning begins two minutes before its rise, ten minutes long.
constexpr PassPlan kPlan{.prepositionFrom = kRise - 120.0 * kSecond,
                         .rise = kRise,
                         .culmination = kRise + 300.0 * kSecond,
                         .set = kRise + 600.0 * kSecond,
                         .rotator = {},
                         .start = {350.0, 0.0}};

constexpr PointingSettings kPointing{
    .stepDegrees = 0.5, .minimumElevation = 5.0, .parkAzimuth = 180.0, .parkElevation = 10.0};

struct PointingCase {
    const char* what;
    std::optional<PassPlan> plan;
    double seconds;  // after the rise
    double azimuth;
    double elevation;
    RotatorCommand expected;
};

class PointingForTest : public ::testing::TestWithParam<PointingCase> {};

TEST_P(PointingForTest, ParksOutsideThePlanWaitsAtItsStartAndFollowsItDuringThePass) {
    const PointingCase& c = GetParam();
    const std::optional<RotatorCommand> pointing =
        PointingFor(c.plan, kRise + c.seconds * kSecond, c.azimuth, c.elevation, kPointing);
    ASSERT_TRUE(pointing.has_value());
    EXPECT_DOUBLE_EQ(pointing->azimuth, c.expected.azimuth);
    EXPECT_DOUBLE_EQ(pointing->elevation, c.expected.elevation);
}

INSTANTIATE_TEST_SUITE_P(
    Instants, PointingForTest,
    ::testing::Values(PointingCase{"no plan", std::nullopt, 10.0, 123.25, 42.5, {180.0, 10.0}},
                      PointingCase{"before the pre-positioning", kPlan, -121.0, 300.0, -20.0, {180.0, 10.0}},
                      PointingCase{"pre-positioning", kPlan, -120.0, 300.0, -20.0, {350.0, 0.0}},
                      PointingCase{"just before the rise", kPlan, -1.0, 349.0, -0.1, {350.0, 0.0}},
                      PointingCase{"during the pass", kPlan, 10.0, 123.25, 42.5, {123.25, 42.5}},
                      PointingCase{"at the set", kPlan, 600.0, 10.0, 5.0, {10.0, 5.0}},
                      PointingCase{"after the set", kPlan, 601.0, 10.0, 4.9, {180.0, 10.0}},
                      PointingCase{"azimuth of a full turn", kPlan, 10.0, 360.0, 30.0, {0.0, 30.0}},
                      PointingCase{"negative azimuth", kPlan, 10.0, -90.0, 30.0, {270.0, 30.0}}),
    test::CaseNameFromWhat{});

TEST(PointingFor, NoOrbitDuringThePassPointsNowhere) {
    EXPECT_EQ(PointingFor(kPlan, kRise + 10.0 * kSecond, kNaN, 20.0, kPointing), std::nullopt);
    EXPECT_EQ(PointingFor(kPlan, kRise + 10.0 * kSecond, 20.0, kNaN, kPointing), std::nullopt);
    // Parked, the satellite's angles do not matter.
    EXPECT_EQ(PointingFor(std::nullopt, kRise, kNaN, kNaN, kPointing), (RotatorCommand{180.0, 10.0}));
}

struct ParkCase {
    const char* what;
    double azimuth;
    double elevation;
    RotatorKind kind;
    RotatorCommand expected;
};

class ParkPositionTest : public ::testing::TestWithParam<ParkCase> {};

TEST_P(ParkPositionTest, LiesWithinTheRotatorsRanges) {
    const ParkCase& c = GetParam();
    const PointingSettings settings{.parkAzimuth = c.azimuth, .parkElevation = c.elevation, .rotator = c.kind};
    EXPECT_EQ(ParkPosition(settings), c.expected);
}

constexpr RotatorKind kPlain{};
constexpr RotatorKind kOverlap{.azimuth = AzimuthRange::from0To450};
constexpr RotatorKind kSouthStop{.azimuth = AzimuthRange::fromMinus180To180};
constexpr RotatorKind kFlip{.elevation = ElevationRange::from0To180};

INSTANTIATE_TEST_SUITE_P(
    Positions, ParkPositionTest,
    ::testing::Values(ParkCase{"within range", 123.0, 10.0, kPlain, {123.0, 10.0}},
                      ParkCase{"beyond a circle", 400.0, -5.0, kPlain, {40.0, 0.0}},
                      ParkCase{"negative", -90.0, 0.0, kPlain, {270.0, 0.0}},
                      ParkCase{"in the overlap", 400.0, 0.0, kOverlap, {400.0, 0.0}},
                      ParkCase{"north of a southern stop", 270.0, 0.0, kSouthStop, {-90.0, 0.0}},
                      ParkCase{"a southern stop's own range", -90.0, 0.0, kSouthStop, {-90.0, 0.0}},
                      ParkCase{"beyond the zenith of a flip rotator", 0.0, 120.0, kFlip, {0.0, 120.0}},
                      ParkCase{"beyond the zenith of a plain rotator", 0.0, 120.0, kPlain, {0.0, 90.0}}),
    test::CaseNameFromWhat{});

struct FollowerCase {
    const char* what;
    std::optional<RotatorCommand> sent;  // a second before
    RotatorCommand wanted;
    std::optional<RotatorCommand> expected;
};

class RotatorFollowerTest : public ::testing::TestWithParam<FollowerCase> {};

TEST_P(RotatorFollowerTest, SendsOnlyASecondsTurnAndOnlyWhenItIsWorthIt) {
    const FollowerCase& c = GetParam();
    const PointingSettings settings{.stepDegrees = 0.5, .rotator = {.degreesPerSecond = 6.0}};
    RotatorFollower follower;
    if (c.sent) {
        ASSERT_EQ(follower.Next(*c.sent, settings), c.sent);
    }
    EXPECT_EQ(follower.Next(c.wanted, settings), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RotatorFollowerTest,
    ::testing::Values(
        FollowerCase{"nothing sent yet", std::nullopt, {300.0, 80.0}, RotatorCommand{300.0, 80.0}},
        FollowerCase{"both moved less than the step", RotatorCommand{10.0, 10.0}, {10.4, 9.6}, std::nullopt},
        FollowerCase{"azimuth moved by the step", RotatorCommand{10.0, 10.0}, {10.5, 10.0}, RotatorCommand{10.5, 10.0}},
        FollowerCase{"elevation moved by the step", RotatorCommand{10.0, 10.0}, {10.0, 9.5}, RotatorCommand{10.0, 9.5}},
        FollowerCase{"the same place", RotatorCommand{10.0, 10.0}, {10.0, 10.0}, std::nullopt},
        FollowerCase{
            "farther than a second's turn", RotatorCommand{10.0, 10.0}, {100.0, 0.0}, RotatorCommand{16.0, 4.0}},
        FollowerCase{"round the long way through the range",
                     RotatorCommand{359.9, 10.0},
                     {0.1, 10.0},
                     RotatorCommand{353.9, 10.0}}),
    test::CaseNameFromWhat{});

TEST(RotatorFollower, TurnsASecondsWorthACommandWhicheverTheStep) {
    const PointingSettings settings{.stepDegrees = 3.0, .rotator = {.degreesPerSecond = 2.0}};
    RotatorFollower follower;
    follower.Next({0.0, 0.0}, settings);
    // A second's turn less than the step still goes out while the rotator is wanted farther than the step.
    EXPECT_EQ(follower.Next({90.0, 0.0}, settings), (RotatorCommand{2.0, 0.0}));
    EXPECT_EQ(follower.Next({90.0, 0.0}, settings), (RotatorCommand{4.0, 0.0}));
    EXPECT_EQ(follower.Next({6.5, 0.0}, settings), std::nullopt);
    EXPECT_EQ(follower.Sent(), (RotatorCommand{4.0, 0.0}));
}

}  // namespace
}  // namespace lumok
