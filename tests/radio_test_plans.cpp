// The rotator's plans for a table of passes, each on every kind of rotator: within the rotator's ranges, no turn
// faster than it turns, and the antenna within a degree of the satellite wherever the plan can keep it there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"
#include "radio/rotator_kind.h"
#include "radio/rotator_plan.h"
#include "test_case_names.h"

namespace lumok {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr JulianDate kStart = 2461000.5;
constexpr double kEarthRadius = 6378.135;  // km
constexpr double kMu = 398600.8;           // km^3/s^2

// A pass of a satellite on a circular orbit 500 km up, seen from a point of a spherical earth: its ground track
// passes `offset` degrees of arc from the observer, the nearest point lying at `nearestAzimuth`, where the track
// heads toward `heading` (degrees from north through east). A satellite seen above the horizon is sampled once a
// second.
struct Track {
    double nearestAzimuth;
    double offset;
    double heading;
};

struct Vector3 {
    double x, y, z;  // east, north, up at the observer; km or unit
};

Vector3 Scaled(const Vector3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
Vector3 Sum(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Unit(const Vector3& v) { return Scaled(v, 1.0 / std::sqrt(Dot(v, v))); }

std::vector<SkySample> PassOf(const Track& track) {
    const double radius = kEarthRadius + 500.0;
    const double rate = std::sqrt(kMu / (radius * radius * radius));  // rad/s
    const double a = track.nearestAzimuth * kDegree;
    const double d = track.offset * kDegree;
    const Vector3 nearest{std::sin(d) * std::sin(a), std::sin(d) * std::cos(a), std::cos(d)};
    const Vector3 heading{std::sin(track.heading * kDegree), std::cos(track.heading * kDegree), 0.0};
    const Vector3 along = Unit(Sum(heading, Scaled(nearest, -Dot(heading, nearest))));
    std::vector<SkySample> samples;
    for (int second = -1200; second <= 1200; ++second) {
        const double angle = rate * second;
        const Vector3 satellite = Scaled(Sum(Scaled(nearest, std::cos(angle)), Scaled(along, std::sin(angle))), radius);
        const Vector3 seen{satellite.x, satellite.y, satellite.z - kEarthRadius};
        const double elevation = std::asin(seen.z / std::sqrt(Dot(seen, seen))) / kDegree;
        if (elevation < 0.0) {
            continue;
        }
        double azimuth = std::atan2(seen.x, seen.y) / kDegree;
        azimuth += azimuth < 0.0 ? 360.0 : 0.0;
        samples.push_back({kStart + second * kSecond, azimuth, elevation});
    }
    return samples;
}

// A geostationary satellite low in the south, its azimuth drifting by a hundredth of a degree either side of
// south in an hour.
std::vector<SkySample> Geostationary() {
    std::vector<SkySample> samples;
    for (int second = 0; second <= 3600; ++second) {
        samples.push_back({kStart + second * kSecond, 179.99 + 0.02 * second / 3600.0, 30.0});
    }
    return samples;
}

enum class PassName {
    northEastToWestOverNorth,
    westToEastOverSouth,
    overhead,
    low,
    startingInsideTheOverlap,
    highFromNorthWestToEast,
    geostationary,
};

std::vector<SkySample> PassNamed(PassName name) {
    switch (name) {
        case PassName::northEastToWestOverNorth:
            return PassOf({0.0, 8.0, 270.0});
        case PassName::westToEastOverSouth:
            return PassOf({180.0, 6.0, 90.0});
        case PassName::overhead:
            return PassOf({90.0, 0.05, 0.0});
        case PassName::low:
            return PassOf({0.0, 18.0, 90.0});
        case PassName::startingInsideTheOverlap:
            return PassOf({100.0, 10.0, 180.0});
        case PassName::highFromNorthWestToEast:
            return PassOf({20.0, 4.0, 110.0});
        case PassName::geostationary:
            return Geostationary();
    }
    return {};
}

Vector3 DirectionOf(double azimuth, double elevation) {
    const double a = azimuth * kDegree;
    const double e = elevation * kDegree;
    return {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
}

double DegreesApart(const RotatorCommand& antenna, const SkySample& satellite) {
    const double dot = std::clamp(
        Dot(DirectionOf(antenna.azimuth, antenna.elevation), DirectionOf(satellite.azimuth, satellite.elevation)), -1.0,
        1.0);
    return std::acos(dot) / kDegree;
}

constexpr RotatorKind kPlain{AzimuthRange::from0To360, ElevationRange::from0To90};
constexpr RotatorKind kOverlap{AzimuthRange::from0To450, ElevationRange::from0To90};
constexpr RotatorKind kSouthStop{AzimuthRange::fromMinus180To180, ElevationRange::from0To90};
constexpr RotatorKind kFlip{AzimuthRange::from0To360, ElevationRange::from0To180};
constexpr RotatorKind kOverlapFlip{AzimuthRange::from0To450, ElevationRange::from0To180};
constexpr RotatorKind kSouthStopFlip{AzimuthRange::fromMinus180To180, ElevationRange::from0To180};

// A 360-degree turn at the dummy's 6 degrees a second, and a little for the satellite's own motion meanwhile.
constexpr double kCrossingSeconds = 70.0;
// Half a circle under the zenith: the azimuth of a satellite passing next to it swings round in a few seconds.
constexpr double kUnderTheZenithSeconds = 40.0;
// A flip at the culmination: the azimuth that the antenna keeps is read on the other side from then on.
constexpr double kAtTheZenithSeconds = 2.0;

struct PlanCase {
    const char* what;
    PassName pass;
    RotatorKind kind;
    PlanKind expected;
    double offSeconds;  // at most this long more than a degree off the satellite
};

class PassPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PassPlanTest, KeepsThePassWithinTheRangeWithoutCrossingTheStopUnlessItMust) {
    const PlanCase& c = GetParam();
    const std::vector<SkySample> pass = PassNamed(c.pass);
    ASSERT_GT(pass.size(), 100u);
    const RotatorPlan plan = PlanPass(pass, c.kind);
    EXPECT_EQ(plan.kind, c.expected);

    const PointingSettings pointing{.stepDegrees = 0.5, .rotator = c.kind};
    RotatorFollower follower;
    ASSERT_TRUE(
        follower.Next(PlannedPointing(plan, c.kind, pass[0].time, pass[0].azimuth, pass[0].elevation), pointing));
    double off = 0.0;
    for (std::size_t i = 1; i < pass.size(); ++i) {
        const SkySample& s = pass[i];
        const RotatorCommand before = *follower.Sent();
        follower.Next(PlannedPointing(plan, c.kind, s.time, s.azimuth, s.elevation), pointing);
        const RotatorCommand& antenna = *follower.Sent();
        ASSERT_GE(antenna.azimuth, LowestAzimuth(c.kind.azimuth)) << i;
        ASSERT_LE(antenna.azimuth, HighestAzimuth(c.kind.azimuth)) << i;
        ASSERT_GE(antenna.elevation, 0.0) << i;
        ASSERT_LE(antenna.elevation, HighestElevation(c.kind.elevation)) << i;
        ASSERT_LE(std::abs(antenna.azimuth - before.azimuth), c.kind.degreesPerSecond + 1e-9) << i;
        ASSERT_LE(std::abs(antenna.elevation - before.elevation), c.kind.degreesPerSecond + 1e-9) << i;
        // The rotator reaches each command within the second: it turns no faster.
        if (DegreesApart(antenna, s) > 1.0) {
            off += 1.0;
        }
    }
    EXPECT_LE(off, c.offSeconds);
    if (plan.kind != PlanKind::crossing) {
        return;
    }
    // Across the stop only once, where the satellite stands lowest of the instants at which the rotator can read
    // its azimuth on either circle: where it passes the stop, or within the overlap.
    const auto at = std::find_if(pass.begin(), pass.end(), [&](const SkySample& s) { return s.time >= plan.change; });
    ASSERT_NE(at, pass.end());
    const double stop = c.kind.azimuth == AzimuthRange::fromMinus180To180 ? 180.0 : 0.0;
    const double overlap = HighestAzimuth(c.kind.azimuth) - LowestAzimuth(c.kind.azimuth) - 360.0;
    const auto pastStop = [stop](double azimuth) { return std::fmod(azimuth - stop + 720.0, 360.0); };
    const double past = pastStop(at->azimuth);
    EXPECT_TRUE(past <= overlap + 1.0 || past >= 359.0) << at->azimuth;
    for (const SkySample& s : pass) {
        if (pastStop(s.azimuth) <= overlap) {
            EXPECT_GE(s.elevation, at->elevation - 1e-9) << s.azimuth;
        }
    }
}

// The passes as the sky shows them: over north east to west 70 to 290 degrees anticlockwise through north, 24
// degrees high; west to east 255 to 105 through south, 33 high; overhead 180 to 0 past the zenith's east side,
// 89.3 high; low 324 to 36 clockwise through north, 4 high; inside the overlap 26 to 155 clockwise, 19 high;
// high north west to east 300 to 100 clockwise through north, 45 high, too wide for a 450-degree rotator; the
// geostationary satellite at 30 degrees on the southern stop.
std::vector<PlanCase> Cases() {
    using enum PassName;
    using enum PlanKind;
    return {
        {"north east to west over north, plain", northEastToWestOverNorth, kPlain, crossing, kCrossingSeconds},
        {"north east to west over north, overlap", northEastToWestOverNorth, kOverlap, overlap, 0.0},
        {"north east to west over north, stop in the south", northEastToWestOverNorth, kSouthStop, direct, 0.0},
        {"north east to west over north, flip", northEastToWestOverNorth, kFlip, flip, 0.0},
        {"north east to west over north, overlap and flip", northEastToWestOverNorth, kOverlapFlip, overlap, 0.0},
        {"north east to west over north, stop in the south and flip", northEastToWestOverNorth, kSouthStopFlip, direct,
         0.0},
        {"west to east over south, plain", westToEastOverSouth, kPlain, direct, 0.0},
        {"west to east over south, overlap", westToEastOverSouth, kOverlap, direct, 0.0},
        {"west to east over south, stop in the south", westToEastOverSouth, kSouthStop, crossing, kCrossingSeconds},
        {"west to east over south, flip", westToEastOverSouth, kFlip, direct, 0.0},
        {"west to east over south, overlap and flip", westToEastOverSouth, kOverlapFlip, direct, 0.0},
        {"west to east over south, stop in the south and flip", westToEastOverSouth, kSouthStopFlip, flip, 0.0},
        {"overhead, plain", overhead, kPlain, direct, kUnderTheZenithSeconds},
        {"overhead, overlap", overhead, kOverlap, direct, kUnderTheZenithSeconds},
        {"overhead, stop in the south", overhead, kSouthStop, direct, kUnderTheZenithSeconds},
        {"overhead, flip", overhead, kFlip, flip, kAtTheZenithSeconds},
        {"overhead, overlap and flip", overhead, kOverlapFlip, flip, kAtTheZenithSeconds},
        {"overhead, stop in the south and flip", overhead, kSouthStopFlip, flip, kAtTheZenithSeconds},
        {"low, plain", low, kPlain, crossing, kCrossingSeconds},
        {"low, overlap", low, kOverlap, overlap, 0.0},
        {"low, stop in the south", low, kSouthStop, direct, 0.0},
        {"low, flip", low, kFlip, flip, 0.0},
        {"low, overlap and flip", low, kOverlapFlip, overlap, 0.0},
        {"low, stop in the south and flip", low, kSouthStopFlip, direct, 0.0},
        {"starting inside the overlap, plain", startingInsideTheOverlap, kPlain, direct, 0.0},
        {"starting inside the overlap, overlap", startingInsideTheOverlap, kOverlap, direct, 0.0},
        {"starting inside the overlap, stop in the south", startingInsideTheOverlap, kSouthStop, direct, 0.0},
        {"starting inside the overlap, flip", startingInsideTheOverlap, kFlip, direct, 0.0},
        {"starting inside the overlap, overlap and flip", startingInsideTheOverlap, kOverlapFlip, direct, 0.0},
        {"starting inside the overlap, stop in the south and flip", startingInsideTheOverlap, kSouthStopFlip, direct,
         0.0},
        {"high from north west to east, plain", highFromNorthWestToEast, kPlain, crossing, kCrossingSeconds},
        {"high from north west to east, overlap", highFromNorthWestToEast, kOverlap, crossing, kCrossingSeconds},
        {"high from north west to east, stop in the south", highFromNorthWestToEast, kSouthStop, direct, 0.0},
        {"high from north west to east, flip", highFromNorthWestToEast, kFlip, flip, 0.0},
        {"high from north west to east, overlap and flip", highFromNorthWestToEast, kOverlapFlip, flip, 0.0},
        {"high from north west to east, stop in the south and flip", highFromNorthWestToEast, kSouthStopFlip, direct,
         0.0},
        {"geostationary, plain", geostationary, kPlain, direct, 0.0},
        {"geostationary, overlap", geostationary, kOverlap, direct, 0.0},
        // Held at the stop a hundredth of a degree short of the satellite rather than turned round for it.
        {"geostationary, stop in the south", geostationary, kSouthStop, direct, 0.0},
        {"geostationary, flip", geostationary, kFlip, direct, 0.0},
        {"geostationary, overlap and flip", geostationary, kOverlapFlip, direct, 0.0},
        {"geostationary, stop in the south and flip", geostationary, kSouthStopFlip, direct, 0.0},
    };
}

INSTANTIATE_TEST_SUITE_P(PassesAndRotators, PassPlanTest, ::testing::ValuesIn(Cases()), test::CaseNameFromWhat{});

TEST(PassPlan, APassBegunInTheOverlapStartsOnTheCircleThatHoldsTheRestOfIt) {
    const std::vector<SkySample> pass = PassNamed(PassName::northEastToWestOverNorth);
    const RotatorPlan plan = PlanPass(pass, kOverlap);
    const RotatorCommand start = PlannedPointing(plan, kOverlap, pass[0].time, pass[0].azimuth, pass[0].elevation);
    EXPECT_NEAR(start.azimuth, pass[0].azimuth + 360.0, 1e-9);
    const RotatorCommand end =
        PlannedPointing(plan, kOverlap, pass.back().time, pass.back().azimuth, pass.back().elevation);
    EXPECT_NEAR(end.azimuth, pass.back().azimuth, 1e-9);
}

TEST(PassPlan, AFlipReachesTheSatelliteOverTheZenith) {
    const std::vector<SkySample> pass = PassNamed(PassName::northEastToWestOverNorth);
    const RotatorPlan plan = PlanPass(pass, kFlip);
    ASSERT_EQ(plan.kind, PlanKind::flip);
    const SkySample& s = pass[pass.size() / 3];
    const RotatorCommand pointing = PlannedPointing(plan, kFlip, s.time, s.azimuth, s.elevation);
    EXPECT_NEAR(pointing.azimuth, std::fmod(s.azimuth + 180.0, 360.0), 1e-9);
    EXPECT_NEAR(pointing.elevation, 180.0 - s.elevation, 1e-9);
}

}  // namespace
}  // namespace lumok
