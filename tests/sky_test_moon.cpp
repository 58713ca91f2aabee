#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/look_angles.h"
#include "sky/moon.h"
#include "sky/observer_frame.h"
#include "sky/sidereal_time.h"
#include "sky/sun.h"
#include "sky_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using test::kDeg;
using test::MakeObserver;

// Angle between two directions given as azimuth and elevation (degrees).
double Separation(const LookAngles& a, const LookAngles& b) {
    const double c = std::sin(a.elevation) * std::sin(b.elevation) +
                     std::cos(a.elevation) * std::cos(b.elevation) * std::cos(a.azimuth - b.azimuth);
    return std::acos(std::fmin(1.0, c)) / kDeg;
}

TEST(MoonPosition, MatchesMeeusLunarPlace) {
    // Meeus, Astronomical Algorithms, example 47.a: 1992 April 12.0 TD (59 s after 0h UT),
    // apparent RA 134.688470 degrees, Dec 13.768368 degrees, from the full ELP-2000 series.
    // Our series stops at its 0.057-degree term; the terms left out reach about 0.3 degree.
    const JulianDate jd = 2448724.5 - 59.0 / 86400.0;
    LookAngles look;
    GeodeticPoint sub;
    MoonPosition(jd - kMoonEpoch, MakeObserver(0.0, 0.0), look, sub);
    const double ra = FMod2Pi(sub.longitude + GreenwichSiderealTime(jd)) / kDeg;
    EXPECT_NEAR(ra, 134.688470, 0.3);
    EXPECT_NEAR(sub.latitude / kDeg, 13.768368, 0.3);
    EXPECT_DOUBLE_EQ(sub.altitude, 384403.0);
    // Meeus's distance is 368,409.7 km (rho 0.9584); the theory's distance is the bare ellipse,
    // without the evection (3,700 km) and the variation (2,960 km).
    EXPECT_NEAR(look.range * 384401.0, 368409.7, 7000.0);
}

TEST(MoonPosition, CoversTheSunAtTheCentralEclipseOf1999) {
    // Total solar eclipse of 1999 August 11: greatest eclipse at 11:03 UT at 45.06 N 24.30 E,
    // sun at 59 degrees elevation (NASA, Espenak). Seen from there the moon covers the sun;
    // the topocentric moon is within the series' accuracy and the parallax approximation.
    const JulianDate jd = JulianDateFromCalendar(1999, 8, 11, 11, 3, 0);
    Observer romania = MakeObserver(45.06, 24.30);
    LookAngles moon;
    GeodeticPoint sub;
    MoonPosition(jd - kMoonEpoch, romania, moon, sub);
    Vector sun;
    SunPosition(jd, sun);
    const Vector still{};
    LookAngles sunLook;
    ComputeLookAngles(ObserverFrameAt(jd, romania), sun, still, sunLook, Azimuth::always, Refraction::none);
    EXPECT_NEAR(sunLook.elevation / kDeg, 59.0, 0.5);
    EXPECT_LT(Separation(moon, sunLook), 0.3);
}

TEST(MoonPosition, ParallaxLowersTheMoonOnTheHorizon) {
    // Shown is h - 0.0166 cos h / rho: adding back 0.0166 / rho vanishes exactly where the
    // geometric elevation h does. There the moon shows its horizontal parallax below the
    // horizon, 54' to 61' (0.90 to 1.02 degrees) over the month.
    Observer o = MakeObserver(52.0, 0.0);
    LookAngles look;
    GeodeticPoint sub;
    auto geometricSign = [&](double d) {
        MoonPosition(d, o, look, sub);
        return look.elevation + 0.0166 / look.range > 0.0;
    };
    const double start = JulianDateFromCalendar(2010, 3, 1, 0, 0, 0) - kMoonEpoch;
    double low = start;
    while (geometricSign(low + 0.01) == geometricSign(start)) {
        low += 0.01;
    }
    double high = low + 0.01;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (low + high);
        (geometricSign(mid) == geometricSign(low) ? low : high) = mid;
    }
    MoonPosition(low, o, look, sub);
    EXPECT_NEAR(look.elevation, -0.0166 / look.range, 1e-9);
    EXPECT_GT(-look.elevation / kDeg, 0.90);
    EXPECT_LT(-look.elevation / kDeg, 1.02);
}

TEST(MoonPosition, SubLunarLongitudeIsAlwaysReduced) {
    LookAngles look;
    GeodeticPoint sub;
    for (double d = 0.0; d < 20000.0; d += 37.3) {
        MoonPosition(d, MakeObserver(10.0, 350.0), look, sub);
        EXPECT_GE(sub.longitude, 0.0);
        EXPECT_LT(sub.longitude, kTwoPi);
        EXPECT_LE(std::fabs(sub.latitude), 29.0 * kDeg);  // declination stays within 28.6 degrees
        EXPECT_GE(look.azimuth, 0.0);
        EXPECT_LT(look.azimuth, kTwoPi);
    }
    GeodeticPoint point;
    SubLunarPoint(kMoonEpoch + 1234.5, point);
    MoonPosition(1234.5, MakeObserver(-30.0, 45.0), look, sub);
    EXPECT_DOUBLE_EQ(point.latitude, sub.latitude);
    EXPECT_DOUBLE_EQ(point.longitude, sub.longitude);
}

struct PhaseCase {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    double age;  // degrees: 0 new, 180 full
};

TEST(MoonPhase, NewAndFullMoonsOfKnownMonths) {
    // US Naval Observatory, Phases of the Moon (UT): January 2000 and January 2024, and the new
    // moon of the 1999 August 11 eclipse. At these instants the apparent longitudes of moon
    // and sun are equal or opposite; 0.5 degree of age is an hour of the moon's motion.
    const std::array<PhaseCase, 5> phases{{
        {2000, 1, 6, 18, 14, 0.0},
        {2000, 1, 21, 4, 40, 180.0},
        {1999, 8, 11, 11, 8, 0.0},
        {2024, 1, 11, 11, 57, 0.0},
        {2024, 1, 25, 17, 54, 180.0},
    }};
    for (const PhaseCase& p : phases) {
        const MoonPhaseValues v = MoonPhase(JulianDateFromCalendar(p.year, p.month, p.day, p.hour, p.minute, 0));
        EXPECT_NEAR(std::remainder(v.ageAngle / kDeg - p.age, 360.0), 0.0, 0.5) << p.year << "-" << p.month;
        EXPECT_NEAR(v.illuminatedFraction, p.age == 0.0 ? 0.0 : 1.0, 1e-4);
        EXPECT_GE(v.ageAngle, 0.0);
        EXPECT_LT(v.ageAngle, kTwoPi);
    }
}

TEST(MoonPhase, QuarterMoonIsHalfLit) {
    // First quarter 2024 January 18 03:52 UT (USNO): age 90 degrees, half the disc lit.
    const MoonPhaseValues v = MoonPhase(JulianDateFromCalendar(2024, 1, 18, 3, 52, 0));
    EXPECT_NEAR(v.ageAngle / kDeg, 90.0, 1.0);
    EXPECT_NEAR(v.illuminatedFraction, 0.5, 0.01);
}

TEST(MoonPhase, DistancesAndDiametersStayInTheirLimits) {
    // The theory's ellipse: 383242.41154199 / (1 +- 0.0549) km and 0.5181 degrees at 384401 km;
    // the sun's between perihelion and aphelion.
    double nearest = 1e9;
    double farthest = 0.0;
    for (double jd = 2451545.0; jd < 2451545.0 + 3 * 365.25; jd += 0.37) {
        const MoonPhaseValues v = MoonPhase(jd);
        nearest = std::fmin(nearest, v.moonDistance);
        farthest = std::fmax(farthest, v.moonDistance);
        EXPECT_GE(v.moonDiameter, 0.4911);
        EXPECT_LE(v.moonDiameter, 0.5483);
        EXPECT_NEAR(v.moonDiameter, 0.5181 * 384401.0 / v.moonDistance, 1e-12);
        EXPECT_GT(v.sunDistance, 0.9832 * kAstronomicalUnit);
        EXPECT_LT(v.sunDistance, 1.0168 * kAstronomicalUnit);
        EXPECT_GT(v.sunDiameter, 0.524);  // 31.5' to 32.6'
        EXPECT_LT(v.sunDiameter, 0.543);
    }
    EXPECT_GE(nearest, 383242.41154199 / 1.0549);  // 363,297 km
    EXPECT_LT(nearest, 363400.0);
    EXPECT_LE(farthest, 383242.41154199 / 0.9451);  // 405,505 km
    EXPECT_GT(farthest, 405400.0);
}

}  // namespace
}  // namespace lumok
