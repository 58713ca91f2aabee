#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/flare_exclusions.h"
#include "sky/iridium_flare.h"

namespace lumok {
namespace {

constexpr double kDeg = kPi / 180.0;
constexpr double kAu = 149597870.691;  // km
constexpr double kSentinel = -7.0;

Vector Add(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, 0.0}; }
Vector Times(double k, const Vector& v) { return {k * v.x, k * v.y, k * v.z, 0.0}; }
double Length(const Vector& v) { return std::sqrt(Dot(v, v)); }
Vector UnitOf(const Vector& v) { return Times(1.0 / Length(v), v); }
Vector CrossOf(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0};
}
double AngleOf(const Vector& a, const Vector& b) { return std::atan2(Length(CrossOf(a, b)), Dot(a, b)); }

// A satellite 7000 km from the earth's centre, flying at right angles to its radius, in a frame
// tilted against the coordinate axes. Its antennas hang 40 degrees below the local horizontal:
// Front straight ahead, Left 120 degrees round to the left, Right 120 degrees to the right.
struct Scene {
    Vector up = UnitOf({1.0, 0.3, -0.2, 0.0});
    Vector forward = UnitOf(CrossOf(up, {0.2, -0.5, 1.0, 0.0}));
    Vector left = CrossOf(up, forward);
    Vector satellite = Times(7000.0, up);
    Vector velocity = Times(7.4, forward);

    // The horizontal direction of azimuth b (towards the left for positive b).
    Vector Heading(double b) const { return Add(Times(std::cos(b), forward), Times(std::sin(b), left)); }
    // Pointing `down` below the horizontal in heading b.
    Vector Down(double b, double down) const {
        return Add(Times(std::cos(down), Heading(b)), Times(-std::sin(down), up));
    }
    Vector Normal(int antenna) const { return Down(Azimuth(antenna), 40.0 * kDeg); }
    static double Azimuth(int antenna) { return antenna == 1 ? 0.0 : (antenna == 2 ? 120.0 * kDeg : -120.0 * kDeg); }

    // Where the sun must stand for light off the mirror to travel along `toObserver` (unit).
    static Vector SunFor(const Vector& toObserver, const Vector& normal) {
        return Add(Times(-1.0, toObserver), Times(2.0 * Dot(toObserver, normal), normal));
    }
    Vector ObserverAlong(const Vector& toObserver) const { return Add(satellite, Times(1000.0, toObserver)); }
    Vector SunAlong(const Vector& direction) const { return Add(satellite, Times(kAu, direction)); }
    double Distance(const Vector& observer) const { return Length(satellite) - Length(observer); }
};

double ExpectedFlareMagnitude(double angle, double distance, double phase) {
    return -1.737 + 4.742 * std::log10(0.001282 * (angle / kDeg) * distance / (std::cos(phase / 2.0) + 1e-5) + 0.047);
}

TEST(MirrorAngle, ReflectsTheSunStraightAtTheObserver) {
    const Scene scene;
    for (int antenna = 1; antenna <= 3; ++antenna) {
        // Looking up at the antenna from 20 degrees below the horizontal, in front of it.
        const Vector toObserver = scene.Down(Scene::Azimuth(antenna), 20.0 * kDeg);
        const Vector sunDirection = Scene::SunFor(toObserver, scene.Normal(antenna));
        const Vector sun = scene.SunAlong(sunDirection);
        const Vector observer = scene.ObserverAlong(toObserver);
        const MainMissionAntenna& mma = kMainMissionAntennas[static_cast<std::size_t>(antenna - 1)];
        double phase = kSentinel;
        EXPECT_NEAR(MirrorAngle(sun, scene.satellite, scene.velocity, observer, mma.tilt, mma.azimuth, phase), 0.0,
                    1e-6)
            << mma.name;
        EXPECT_NEAR(phase, AngleOf(sunDirection, toObserver), 1e-9);

        double flarePhase = kSentinel;
        double flareAngle = kSentinel;
        int number = 0;
        const double magnitude =
            IridiumFlare(sun, scene.satellite, scene.velocity, observer, flarePhase, flareAngle, number);
        EXPECT_EQ(number, antenna);
        EXPECT_NEAR(flareAngle, 0.0, 1e-6);
        // -1.737 + 4.742 log10(0.047), whatever the distance and phase.
        EXPECT_NEAR(magnitude, -8.0335, 1e-3) << mma.name;
        EXPECT_NEAR(flarePhase, phase, 1e-12);
    }
}

TEST(MirrorAngle, BackFacesGiveNoAngleAndKeepThePhase) {
    const Scene scene;
    // In front of the front antenna, the line of sight meets the backs of the other two.
    const Vector toObserver = scene.Down(0.0, 20.0 * kDeg);
    const Vector sun = scene.SunAlong(Scene::SunFor(toObserver, scene.Normal(1)));
    const Vector observer = scene.ObserverAlong(toObserver);
    for (int antenna = 2; antenna <= 3; ++antenna) {
        const MainMissionAntenna& mma = kMainMissionAntennas[static_cast<std::size_t>(antenna - 1)];
        double phase = kSentinel;
        EXPECT_EQ(MirrorAngle(sun, scene.satellite, scene.velocity, observer, mma.tilt, mma.azimuth, phase), kNoFlare)
            << mma.name;
        EXPECT_EQ(phase, kSentinel);
    }
    // Straight above the satellite every antenna turns its back.
    double phase = kSentinel;
    double angle = kSentinel;
    int number = 0;
    EXPECT_EQ(IridiumFlare(sun, scene.satellite, scene.velocity, scene.ObserverAlong(scene.up), phase, angle, number),
              kNoFlare);
    EXPECT_EQ(angle, kNoFlare);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(phase, kSentinel);
}

struct ThresholdCase {
    double missDegrees;
    bool flare;
};

TEST(IridiumFlare, FiveDegreesIsTheLastFlare) {
    const Scene scene;
    const Vector toObserver = scene.Down(0.0, 20.0 * kDeg);
    const Vector perfect = Scene::SunFor(toObserver, scene.Normal(1));
    const Vector axis = UnitOf(CrossOf(perfect, scene.Normal(1)));
    const Vector observer = scene.ObserverAlong(toObserver);
    for (const ThresholdCase& c :
         {ThresholdCase{0.5, true}, {3.0, true}, {4.9999, true}, {5.0001, false}, {40.0, false}}) {
        const double miss = c.missDegrees * kDeg;
        const Vector direction = Add(Times(std::cos(miss), perfect), Times(std::sin(miss), CrossOf(axis, perfect)));
        double phase = kSentinel;
        double angle = kSentinel;
        int number = 0;
        const double magnitude =
            IridiumFlare(scene.SunAlong(direction), scene.satellite, scene.velocity, observer, phase, angle, number);
        // Left and Right show their backs: the front antenna's angle is also the smallest.
        EXPECT_NEAR(angle, miss, 1e-9) << c.missDegrees;
        EXPECT_EQ(number, 1);
        if (c.flare) {
            EXPECT_NEAR(magnitude,
                        ExpectedFlareMagnitude(miss, scene.Distance(observer), AngleOf(direction, toObserver)), 1e-6)
                << c.missDegrees;
        } else {
            EXPECT_EQ(magnitude, kNoFlare) << c.missDegrees;
        }
    }
}

TEST(IridiumFlare, TheFirstAntennaWithinTheThresholdWins) {
    const Scene scene;
    const Vector front = scene.Normal(1);
    const Vector left = scene.Normal(2);
    // A line of sight grazing both the front and the left antenna, their front faces towards
    // the observer: the two reflections lie some 3 degrees apart.
    const double epsilon = 0.02;
    const double c12 = Dot(front, left);
    const double beta = epsilon / (1.0 + c12);
    const Vector sum = Add(front, left);
    Vector along = UnitOf(CrossOf(front, left));
    if (Dot(along, scene.up) > 0.0) {
        along = Times(-1.0, along);
    }
    const Vector toObserver = Add(Times(beta, sum), Times(std::sqrt(1.0 - beta * beta * Dot(sum, sum)), along));
    ASSERT_NEAR(Dot(toObserver, front), epsilon, 1e-12);
    ASSERT_NEAR(Dot(toObserver, left), epsilon, 1e-12);

    // The sun exactly where the left antenna reflects.
    const Vector direction = Scene::SunFor(toObserver, left);
    const double frontMiss = AngleOf(direction, Scene::SunFor(toObserver, front));
    ASSERT_GT(frontMiss, 1.0 * kDeg);
    ASSERT_LT(frontMiss, 5.0 * kDeg);
    const Vector sun = scene.SunAlong(direction);
    const Vector observer = scene.ObserverAlong(toObserver);
    double phase = kSentinel;
    const MainMissionAntenna& mma = kMainMissionAntennas[1];
    EXPECT_NEAR(MirrorAngle(sun, scene.satellite, scene.velocity, observer, mma.tilt, mma.azimuth, phase), 0.0, 1e-6);

    double angle = kSentinel;
    int number = 0;
    IridiumFlare(sun, scene.satellite, scene.velocity, observer, phase, angle, number);
    EXPECT_EQ(number, 1);
    EXPECT_NEAR(angle, frontMiss, 1e-9);
}

TEST(IridiumFlare, NoFlareGivesTheSmallestAngleAndItsAntenna) {
    const Scene scene;
    for (int antenna = 1; antenna <= 3; ++antenna) {
        // Only this antenna faces the observer; the sun stands overhead, far from its reflection.
        const Vector toObserver = scene.Down(Scene::Azimuth(antenna), 20.0 * kDeg);
        const Vector observer = scene.ObserverAlong(toObserver);
        double phase = kSentinel;
        double angle = kSentinel;
        int number = 0;
        EXPECT_EQ(
            IridiumFlare(scene.SunAlong(scene.up), scene.satellite, scene.velocity, observer, phase, angle, number),
            kNoFlare);
        EXPECT_EQ(number, antenna);
        EXPECT_NEAR(angle, AngleOf(scene.up, Scene::SunFor(toObserver, scene.Normal(antenna))), 1e-9);
    }
}

TEST(FlareExcluded, TheSixteenSatellites) {
    for (const std::int32_t catnr : {24836, 24841, 24842, 24870, 24871, 24873, 24925, 24926, 24967, 25043, 25078, 25105,
                                     25319, 25320, 25344, 25527}) {
        EXPECT_TRUE(FlareExcluded(catnr)) << catnr;
    }
    for (const std::int32_t catnr : {0, 24835, 24837, 25273, 25528, 25544}) {
        EXPECT_FALSE(FlareExcluded(catnr)) << catnr;
    }
}

}  // namespace
}  // namespace lumok
