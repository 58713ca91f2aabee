#include <array>
#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/earth_model.h"
#include "sky/footprint.h"
#include "sky/geodetic.h"
#include "sky/great_circle.h"
#include "sky/look_angles.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"
#include "sky/refraction.h"
#include "sky/sidereal_time.h"
#include "sky_test_support.h"

namespace lumok {
namespace {

using test::kDeg;
using test::MakeObserver;

constexpr double kArcsecond = kDeg / 3600.0;
constexpr double kArcminute = kDeg / 60.0;

TEST(DefaultObserver, StandsAtTheDefaultLocation) {
    const Observer observer = DefaultObserver();
    EXPECT_NEAR(observer.latitude / kDeg, 50.7764, 1e-12);
    EXPECT_NEAR(observer.longitude / kDeg, 19.1334, 1e-12);
    EXPECT_DOUBLE_EQ(observer.altitude, 0.03);
    EXPECT_DOUBLE_EQ(observer.sinLatitude, std::sin(observer.latitude));
    EXPECT_DOUBLE_EQ(observer.cosLatitude, std::cos(observer.latitude));
}

struct SiderealCase {
    double jd;
    double seconds;  // Greenwich mean sidereal time
    double tolerance;
    const char* source;
};

TEST(GreenwichSiderealTime, MatchesPublishedValues) {
    const std::array<SiderealCase, 3> cases{{
        // 280.46061837 degrees at J2000.0 (Meeus, Astronomical Algorithms, eq. 12.4).
        {2451545.0, 280.46061837 / 360.0 * 86400.0, 0.001, "J2000"},
        // Meeus, Astronomical Algorithms, example 12.a: 1987 April 10, 0h UT, 13h10m46.3668s.
        {2446895.5, 13 * 3600 + 10 * 60 + 46.3668, 0.001, "example 12.a"},
        // Example 12.b: 1987 April 10, 19h21m00s UT, 8h34m57.0896s.
        {2446895.5 + (19 * 3600 + 21 * 60) / 86400.0, 8 * 3600 + 34 * 60 + 57.0896, 0.001, "example 12.b"},
    }};
    for (const SiderealCase& c : cases) {
        const double gst = GreenwichSiderealTime(c.jd);
        EXPECT_NEAR(gst / kTwoPi * 86400.0, c.seconds, c.tolerance) << c.source;
        EXPECT_GE(gst, 0.0);
        EXPECT_LT(gst, kTwoPi);
    }
    EXPECT_NEAR(GreenwichSiderealTime(2451545.0), 4.894961, 1e-6);
}

TEST(GreenwichSiderealTime, StaysInRangeFarBeforeTheEpoch) {
    // 1900: T is negative and the seconds need the wrap into [0, 86400).
    for (double jd = 2415020.0; jd < 2415022.0; jd += 0.1) {
        const double gst = GreenwichSiderealTime(jd);
        EXPECT_GE(gst, 0.0);
        EXPECT_LT(gst, kTwoPi);
    }
}

TEST(ObserverState, MatchesMeeusGeocentricCoordinatesOfPalomar) {
    // Meeus, Astronomical Algorithms, example 11.a: latitude 33 21'22", height 1706 m give
    // rho sin phi' = 0.546861 and rho cos phi' = 0.836339 (in equatorial radii; his earth
    // has a = 6378.14 km and f = 1/298.257, a relative difference of 1e-6 from ours).
    Observer palomar = MakeObserver(33.0 + 21.0 / 60.0 + 22.0 / 3600.0, -116.8625, 1.706);
    Vector position;
    Vector velocity;
    const double jd = 2451545.0;
    ObserverState(jd, palomar, position, velocity);
    const double rhoCos = std::hypot(position.x, position.y) / kEarthEquatorialRadius;
    const double rhoSin = position.z / kEarthEquatorialRadius;
    EXPECT_NEAR(rhoSin, 0.546861, 3e-6);
    EXPECT_NEAR(rhoCos, 0.836339, 3e-6);
    EXPECT_NEAR(palomar.theta, FMod2Pi(GreenwichSiderealTime(jd) + palomar.longitude), 1e-15);
    EXPECT_DOUBLE_EQ(position.w, std::sqrt(Dot(position, position)));
    // The earth turns once in a sidereal day: |v| = omega r.
    EXPECT_NEAR(velocity.w, kEarthRotationRate * std::hypot(position.x, position.y), 1e-12);
    EXPECT_NEAR(Dot(position, velocity), 0.0, 1e-9);
}

struct GeodeticCase {
    double latitude;  // degrees
    double longitude;
    double altitude;  // km
};

constexpr std::array<GeodeticCase, 7> kGeodeticCases{{
    {50.7764, 19.1334, 0.03},
    {-33.9, 151.2, 0.1},
    {0.0, 0.0, 0.0},
    {89.9, 200.0, 400.0},
    {-89.5, 10.0, 35786.0},
    {45.0, 300.0, -0.4},
    {-10.0, 359.9, 800.0},
}};

TEST(PositionToGeodetic, InvertsTheObserverPosition) {
    // Two independent constructions: the ellipsoid normal forward, the latitude iteration back.
    const double jd = 2460000.25;
    for (const GeodeticCase& c : kGeodeticCases) {
        Observer o = MakeObserver(c.latitude, c.longitude, c.altitude);
        Vector position;
        Vector velocity;
        ObserverState(jd, o, position, velocity);
        GeodeticPoint point;
        const int passes = PositionToGeodetic(jd, position, point);
        EXPECT_GE(passes, 1);
        EXPECT_LE(passes, 10);
        EXPECT_NEAR(point.latitude / kDeg, c.latitude, 1e-6) << c.latitude;
        EXPECT_NEAR(point.longitude / kDeg, std::fmod(c.longitude, 360.0), 1e-9) << c.latitude;
        EXPECT_NEAR(point.altitude, c.altitude, 1e-3) << c.latitude;
        EXPECT_NEAR(point.theta, o.theta, 1e-12);
    }
}

TEST(PositionToGeodetic, SouthernLatitudesAreNegative) {
    const Vector south{4000.0, 1000.0, -5000.0, 0.0};
    GeodeticPoint point;
    PositionToGeodetic(2451545.0, south, point);
    EXPECT_LT(point.latitude, 0.0);
    EXPECT_GT(point.latitude, -kHalfPi);
    EXPECT_GE(point.longitude, 0.0);
    EXPECT_LT(point.longitude, kTwoPi);
}

TEST(GeodeticToPosition, AgreesWithTheObserverPositionOnTheEllipsoid) {
    // On the surface the geocentric-latitude construction and the normal one meet exactly;
    // above it they differ only by adding the height along the radius instead of the normal.
    const double jd = 2455000.75;
    for (const GeodeticCase& c : kGeodeticCases) {
        Observer o = MakeObserver(c.latitude, c.longitude, 0.0);
        Vector expected;
        Vector velocity;
        ObserverState(jd, o, expected, velocity);
        Vector position;
        GeodeticToPosition(jd, o, position);
        EXPECT_NEAR(position.x, expected.x, 1e-6) << c.latitude;
        EXPECT_NEAR(position.y, expected.y, 1e-6) << c.latitude;
        EXPECT_NEAR(position.z, expected.z, 1e-6) << c.latitude;
    }
}

TEST(ComputeLookAngles, ObjectAtTheZenithIsStraightUp) {
    Observer o = MakeObserver(40.0, -75.0, 0.2);
    const double jd = 2458000.5;
    // 2000 km straight up the ellipsoid normal; rounding takes the sine a hair past 1.
    Observer high = o;
    high.altitude = 2000.2;
    Vector up;
    Vector upVelocity;
    ObserverState(jd, high, up, upVelocity);
    LookAngles look;
    EXPECT_TRUE(
        ComputeLookAngles(ObserverFrameAt(jd, o), up, upVelocity, look, Azimuth::onlyAboveHorizon, Refraction::none));
    EXPECT_NEAR(look.elevation, kHalfPi, 1e-7);
    EXPECT_NEAR(look.range, 2000.0, 1e-6);
    EXPECT_NEAR(look.rangeRate, 0.0, 1e-12);  // it turns with the earth
    EXPECT_FALSE(std::isnan(look.azimuth));
}

TEST(ComputeLookAngles, CompassPointsOfObjectsOnTheHorizonPlane) {
    // Objects 100 km away in the horizon plane, along the observer's own north and east.
    Observer o = MakeObserver(30.0, 45.0, 0.0);
    const double jd = 2451545.0;
    Vector here;
    Vector velocity;
    ObserverState(jd, o, here, velocity);
    const double st = std::sin(o.theta);
    const double ct = std::cos(o.theta);
    const double sl = std::sin(o.latitude);
    const double cl = std::cos(o.latitude);
    const Vector north{-sl * ct, -sl * st, cl, 1.0};
    const Vector east{-st, ct, 0.0, 1.0};
    struct Direction {
        double n;
        double e;
        double azimuth;  // degrees
    };
    const std::array<Direction, 6> directions{{
        {1, 0, 0},
        {1, 1, 45},
        {0, 1, 90},
        {-1, 0, 180},
        {0, -1, 270},
        {1, -1, 315},
    }};
    const ObserverFrame frame = ObserverFrameAt(jd, o);
    for (const Direction& d : directions) {
        Vector target{here.x + 100.0 * (d.n * north.x + d.e * east.x), here.y + 100.0 * (d.n * north.y + d.e * east.y),
                      here.z + 100.0 * (d.n * north.z + d.e * east.z), 0.0};
        Vector still{};
        LookAngles look;
        EXPECT_TRUE(ComputeLookAngles(frame, target, still, look, Azimuth::always, Refraction::none));
        EXPECT_NEAR(look.azimuth / kDeg, d.azimuth, 1e-9) << d.azimuth;
        EXPECT_NEAR(look.elevation, 0.0, 1e-12);
    }
}

TEST(ComputeLookAngles, BelowTheHorizonGivesNoAzimuthUnlessAsked) {
    Observer o = MakeObserver(50.0, 20.0, 0.0);
    const double jd = 2451545.0;
    Vector here;
    Vector velocity;
    ObserverState(jd, o, here, velocity);
    // The antipode: straight down through the earth.
    const Vector below{-here.x, -here.y, -here.z, 0.0};
    const Vector moving{1.0, 2.0, 3.0, 0.0};
    const ObserverFrame frame = ObserverFrameAt(jd, o);
    LookAngles look;
    EXPECT_FALSE(ComputeLookAngles(frame, below, moving, look, Azimuth::onlyAboveHorizon, Refraction::applied));
    EXPECT_EQ(look.azimuth, 0.0);
    EXPECT_EQ(look.rangeRate, 0.0);
    EXPECT_LT(look.elevation, -1.5);
    EXPECT_NEAR(look.range, 2.0 * here.w, 1e-6);
    EXPECT_TRUE(ComputeLookAngles(frame, below, moving, look, Azimuth::always, Refraction::none));
    EXPECT_NE(look.rangeRate, 0.0);
}

TEST(ComputeLookAngles, RangeRateIsTheRateOfChangeOfRange) {
    // An object moving in a straight line: compare with the difference of two ranges.
    Observer o = MakeObserver(-20.0, 100.0, 1.0);
    const double jd = 2452000.0;
    const Vector v{3.0, -6.0, 2.5, 0.0};
    auto at = [&](double seconds) {
        return Vector{7000.0 + v.x * seconds, 2000.0 + v.y * seconds, -3000.0 + v.z * seconds, 0.0};
    };
    LookAngles look;
    ComputeLookAngles(ObserverFrameAt(jd, o), at(0.0), v, look, Azimuth::always, Refraction::none);
    const double dt = 0.5;  // seconds
    LookAngles before;
    LookAngles after;
    ComputeLookAngles(ObserverFrameAt(jd - dt / 86400.0, o), at(-dt), v, before, Azimuth::always, Refraction::none);
    ComputeLookAngles(ObserverFrameAt(jd + dt / 86400.0, o), at(dt), v, after, Azimuth::always, Refraction::none);
    EXPECT_NEAR(look.rangeRate, (after.range - before.range) / (2.0 * dt), 1e-4);
}

TEST(ObserverFrameAt, TurnsAgreeWithItsPosition) {
    const double jd = 2460000.25;
    for (const GeodeticCase& c : kGeodeticCases) {
        const Observer o = MakeObserver(c.latitude, c.longitude, c.altitude);
        const ObserverFrame frame = ObserverFrameAt(jd, o);
        EXPECT_NEAR(frame.theta, FMod2Pi(GreenwichSiderealTime(jd) + o.longitude), 1e-15) << c.latitude;
        const double across = std::hypot(frame.position.x, frame.position.y);
        EXPECT_NEAR(frame.cosTheta, frame.position.x / across, 1e-12) << c.latitude;
        EXPECT_NEAR(frame.sinTheta, frame.position.y / across, 1e-12) << c.latitude;
        EXPECT_NEAR(std::atan2(frame.sinLatitude, frame.cosLatitude), o.latitude, 1e-15) << c.latitude;
        EXPECT_NEAR(Square(frame.sinLatitude) + Square(frame.cosLatitude), 1.0, 1e-15) << c.latitude;
    }
}

// Two observers at one clock reading, each 1000 km below an object: from its own frame each sees
// its object at the zenith and the other's below the horizon, and a frame made again after the
// other's gives the same answer to the bit.
TEST(ObserverFrameAt, EachObserverAtOneInstantSeesFromItsOwnFrame) {
    const double jd = 2459000.5;
    const std::array<Observer, 2> observers{MakeObserver(10.0, 10.0, 0.0), MakeObserver(-40.0, 80.0, 0.0)};
    std::array<Vector, 2> overhead;
    for (std::size_t i = 0; i < observers.size(); ++i) {
        Observer high = observers[i];
        high.altitude += 1000.0;
        overhead[i] = ObserverFrameAt(jd, high).position;
    }
    const Vector still{};
    std::array<LookAngles, 2> first;
    for (std::size_t i = 0; i < observers.size(); ++i) {
        const ObserverFrame frame = ObserverFrameAt(jd, observers[i]);
        for (std::size_t j = 0; j < observers.size(); ++j) {
            LookAngles look;
            ComputeLookAngles(frame, overhead[j], still, look, Azimuth::always, Refraction::none);
            if (i == j) {
                EXPECT_NEAR(look.elevation, kHalfPi, 1e-7) << i;
                EXPECT_NEAR(look.range, 1000.0, 1e-6) << i;
                first[i] = look;
            } else {
                EXPECT_LT(look.elevation, 0.0) << i;
            }
        }
    }
    LookAngles again;
    ComputeLookAngles(ObserverFrameAt(jd, observers[0]), overhead[0], still, again, Azimuth::always, Refraction::none);
    EXPECT_EQ(again.elevation, first[0].elevation);
    EXPECT_EQ(again.azimuth, first[0].azimuth);
    EXPECT_EQ(again.range, first[0].range);
}

TEST(ComputeLookAngles, RefractionOnlyFromJustBelowTheHorizon) {
    // Saemundsson's refraction at the true horizon is about 29 arcminutes (0.48 degrees;
    // Meeus, Astronomical Algorithms, eq. 16.4); at -0.01 rad and below nothing is added.
    Observer o = MakeObserver(0.0, 0.0, 0.0);
    const double jd = 2451545.0;
    Vector here;
    Vector velocity;
    ObserverState(jd, o, here, velocity);
    const double st = std::sin(o.theta);
    const double ct = std::cos(o.theta);
    auto at = [&](double elevation) {
        const double d = 1000.0;
        // Up is the radius here (latitude 0); north is z.
        return Vector{here.x + d * (std::sin(elevation) * ct), here.y + d * (std::sin(elevation) * st),
                      d * std::cos(elevation), 0.0};
    };
    const Vector still{};
    const ObserverFrame frame = ObserverFrameAt(jd, o);
    LookAngles plain;
    LookAngles refracted;
    ComputeLookAngles(frame, at(0.0), still, plain, Azimuth::always, Refraction::none);
    ComputeLookAngles(frame, at(0.0), still, refracted, Azimuth::always, Refraction::applied);
    EXPECT_NEAR((refracted.elevation - plain.elevation) / kArcminute, 29.0, 0.2);
    ComputeLookAngles(frame, at(-0.0101), still, refracted, Azimuth::always, Refraction::applied);
    EXPECT_NEAR(refracted.elevation, -0.0101, 1e-9);
    ComputeLookAngles(frame, at(0.3), still, refracted, Azimuth::always, RefractionSwitch(2));  // only 1 switches it on
    EXPECT_NEAR(refracted.elevation, 0.3, 1e-9);
}

TEST(Refraction, BennettMatchesStandardRefraction) {
    // Bennett's formula against the standard refraction (10 C, 1010 hPa). At the apparent
    // horizon almanacs take 34' (rising and setting are computed for -0 34', Meeus,
    // Astronomical Algorithms, ch. 15); at 45 degrees the classical 58.3" tan z - 0.067" tan^3 z
    // of the Explanatory Supplement to the Astronomical Almanac gives 58.2". Bennett claims
    // 0.07' (4.2") over the whole range; the horizon value varies most with the weather.
    EXPECT_NEAR(RefractionAtApparentElevation(0.0) / kArcminute, 34.0, 0.6);
    EXPECT_NEAR(RefractionAtApparentElevation(45.0 * kDeg) / kArcsecond, 58.2, 4.2);
}

TEST(Refraction, ApparentElevationInvertsBennett) {
    for (double degrees : {-0.4, 0.0, 0.5, 2.0, 10.0, 30.0, 60.0, 89.0}) {
        LookAngles look;
        look.elevation = degrees * kDeg;
        ApparentElevation(look);
        const double apparent = look.elevation;
        EXPECT_GT(apparent, degrees * kDeg);
        EXPECT_NEAR(apparent - RefractionAtApparentElevation(apparent), degrees * kDeg, 0.01 * kArcsecond) << degrees;
    }
    // About 0.48 degrees of lift at the true horizon, as Saemundsson's formula says.
    LookAngles horizon;
    ApparentElevation(horizon);
    EXPECT_NEAR(horizon.elevation / kDeg, 0.48, 0.005);
}

TEST(Refraction, ApparentElevationLeavesLowObjectsAlone) {
    LookAngles look;
    look.elevation = -0.0087266462599716;  // -0.5 degrees exactly
    ApparentElevation(look);
    EXPECT_EQ(look.elevation, -0.0087266462599716);
    look.elevation = -0.2;
    ApparentElevation(look);
    EXPECT_EQ(look.elevation, -0.2);
}

TEST(GreatCircleDistance, OnTheModelSphere) {
    EXPECT_EQ(GreatCircleDistance(12.0, 12.0, 34.0, 34.0), 0.0);
    // One degree of latitude on a sphere of 6378.135 km: 111,319.456 m.
    EXPECT_NEAR(GreatCircleDistance(45.0, 46.0, 7.0, 7.0), 111319.456, 0.001);
    // A quarter of the equator, and antipodes (where rounding may take V past 1).
    EXPECT_NEAR(GreatCircleDistance(0.0, 0.0, 0.0, 90.0), kHalfPi * 6378135.0, 1e-6);
    EXPECT_NEAR(GreatCircleDistance(30.0, -30.0, 10.0, 190.0), kPi * 6378135.0, 1e-3);
    EXPECT_NEAR(GreatCircleDistance(90.0, -90.0, 0.0, 0.0), kPi * 6378135.0, 1e-3);
}

TEST(FootprintPoint, LiesOnTheVisibilityCircle) {
    // Every point is beta from the centre, beta being the ground radius of the circle.
    GeodeticPoint sub;
    sub.latitude = 35.0 * kDeg;
    sub.longitude = 100.0 * kDeg;
    sub.altitude = 800.0;
    const double beta = 0.5 * (12756.33 * std::acos(6378.135 / (6378.135 + 800.0))) / 6378.135;
    for (double bearing = 0.0; bearing < 360.0; bearing += 15.0) {
        const GeodeticPoint p = FootprintPoint(sub, bearing);
        EXPECT_GE(p.longitude, 0.0);
        EXPECT_LE(p.longitude, kTwoPi);
        const double d =
            GreatCircleDistance(sub.latitude / kDeg, p.latitude / kDeg, sub.longitude / kDeg, p.longitude / kDeg);
        EXPECT_NEAR(d / 6378135.0, beta, 1e-9) << bearing;
    }
    // Bearing 0 is due north; the bearings below 180 fall on the side of smaller longitude.
    EXPECT_NEAR(FootprintPoint(sub, 0.0).latitude, sub.latitude + beta, 1e-12);
    EXPECT_NEAR(FootprintPoint(sub, 0.0).longitude, sub.longitude, 1e-12);
    EXPECT_LT(FootprintPoint(sub, 90.0).longitude, sub.longitude);
    EXPECT_GT(FootprintPoint(sub, 270.0).longitude, sub.longitude);
}

TEST(FootprintPoint, OverThePoleAndUnderTheGround) {
    GeodeticPoint sub;
    sub.latitude = 80.0 * kDeg;
    sub.longitude = 5.0 * kDeg;
    sub.altitude = 2000.0;  // beta is about 38 degrees, past the pole at bearing 0
    const GeodeticPoint north = FootprintPoint(sub, 0.0);
    EXPECT_NEAR(north.longitude, 185.0 * kDeg, 1e-12);
    sub.altitude = -1.0;  // a decayed object: the circle shrinks to the point
    const GeodeticPoint p = FootprintPoint(sub, 45.0);
    EXPECT_NEAR(p.latitude, sub.latitude, 1e-12);
    EXPECT_NEAR(p.longitude, sub.longitude, 1e-12);
}

}  // namespace
}  // namespace lumok
