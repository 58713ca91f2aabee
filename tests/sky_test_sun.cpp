#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/geodetic.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "sky/sidereal_time.h"
#include "sky/star_look_angles.h"
#include "sky/sun.h"
#include "sky_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using test::Equatorial;
using test::kDeg;
using test::MakeObserver;
using test::Spherical;

// The apparent ecliptic longitude back from the equatorial position (degrees).
double SunLongitude(JulianDate jd) {
    Vector sun;
    SunPosition(jd, sun);
    const double eps = MeanObliquity(jd);
    double lambda = std::atan2(sun.y / std::cos(eps), sun.x) / kDeg;
    return lambda < 0.0 ? lambda + 360.0 : lambda;
}

double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(DeltaT, NearTheObservedValues) {
    EXPECT_NEAR(DeltaT(2451545.0), 62.07, 0.005);
    // Observed TT - UT: 63.83 s at 2000.0 and 56.86 s at 1990.0 (IERS; Astronomical Almanac).
    // The fit is good to a couple of seconds around 2000 and drifts away after.
    EXPECT_NEAR(DeltaT(2451544.5), 63.83, 2.0);
    EXPECT_NEAR(DeltaT(2447892.5), 56.86, 0.5);
}

TEST(MeanObliquity, AtJ2000AndAWayOff) {
    EXPECT_NEAR(MeanObliquity(2451545.0), 0.40909260144, 1e-11);
    EXPECT_NEAR(MeanObliquity(2451545.0) / kArcsecondsToRadians, 84381.406173, 1e-6);
    // IAU 1980 (Lieske): 84381.448 - 46.8150 T - 0.00059 T^2 + 0.001813 T^3; at T = -1 (1900)
    // 84428.264"; Laskar's series agrees to 0.05" there.
    EXPECT_NEAR(MeanObliquity(2415020.0) / kArcsecondsToRadians, 84428.26, 0.1);
}

TEST(SunPosition, AtJ2000AndTheJuneSolstice) {
    Vector sun;
    SunPosition(2451545.0, sun);
    const Spherical j2000 = Equatorial(sun);
    EXPECT_NEAR(sun.w / kAstronomicalUnit, 0.98331, 1e-5);
    EXPECT_NEAR(j2000.distance, sun.w / kAstronomicalUnit, 1e-12);
    EXPECT_NEAR(SunLongitude(2451545.0), 280.373, 0.0005);
    EXPECT_NEAR(j2000.latitude, -23.034, 0.0005);

    SunPosition(2451717.0, sun);
    const Spherical solstice = Equatorial(sun);
    EXPECT_NEAR(solstice.latitude, 23.4386, 0.0001);
    EXPECT_NEAR(solstice.distance, 1.01630, 1e-5);
}

TEST(SunPosition, MatchesMeeusPreciseSolarPlace) {
    // Meeus, Astronomical Algorithms, example 25.a: 1992 October 13.0 TD from VSOP87,
    // RA 13h13m30.749s, Dec -7 47'01.74", R 0.99760775 AU. TD - UT was 59 s. The solar series
    // is good to about 0.01 degree.
    const JulianDate jd = 2448908.5 - 59.0 / 86400.0;
    Vector sun;
    SunPosition(jd, sun);
    const Spherical place = Equatorial(sun);
    EXPECT_NEAR(place.longitude, (13.0 + 13.0 / 60.0 + 30.749 / 3600.0) * 15.0, 0.01);
    EXPECT_NEAR(place.latitude, -(7.0 + 47.0 / 60.0 + 1.74 / 3600.0), 0.01);
    EXPECT_NEAR(place.distance, 0.99760775, 1e-4);
}

struct SeasonCase {
    int month;
    int day;
    int hour;
    int minute;
    double longitude;    // degrees: the seasons begin at these apparent longitudes
    double declination;  // degrees
};

TEST(SunPosition, EquinoxesAndSolsticesOf2024) {
    // US Naval Observatory, Earth's Seasons 2024 (UT, to the minute). The declination at the
    // solstices is the true obliquity, 23.4362 degrees mean plus 9" of nutation. Tolerance
    // 0.01 degree, the accuracy of the solar series; a minute of time is 0.0007 degree.
    const std::array<SeasonCase, 4> seasons{{
        {3, 20, 3, 6, 0.0, 0.0},
        {6, 20, 20, 51, 90.0, 23.4387},
        {9, 22, 12, 44, 180.0, 0.0},
        {12, 21, 9, 20, 270.0, -23.4387},
    }};
    for (const SeasonCase& s : seasons) {
        const JulianDate jd = JulianDateFromCalendar(2024, s.month, s.day, s.hour, s.minute, 0);
        Vector sun;
        SunPosition(jd, sun);
        EXPECT_NEAR(AngleDifference(SunLongitude(jd), s.longitude), 0.0, 0.01) << s.month;
        EXPECT_NEAR(Equatorial(sun).latitude, s.declination, 0.01) << s.month;
    }
}

TEST(SunPosition, PerihelionAndAphelionOf2024) {
    // US Naval Observatory: perihelion 2024 January 3 00:39 UT at 0.983307 AU, aphelion July 5
    // 05:06 UT at 1.016725 AU. The series leaves out the moon's pull on the earth (up to
    // 3e-5 AU).
    Vector sun;
    SunPosition(JulianDateFromCalendar(2024, 1, 3, 0, 39, 0), sun);
    EXPECT_NEAR(sun.w / kAstronomicalUnit, 0.983307, 1e-4);
    SunPosition(JulianDateFromCalendar(2024, 7, 5, 5, 6, 0), sun);
    EXPECT_NEAR(sun.w / kAstronomicalUnit, 1.016725, 1e-4);
}

TEST(SunPosition, LooksLikeTheStarItIs) {
    // The look angles of the sun and those of its place treated as a star differ only by the
    // solar parallax (8.8").
    Observer o = MakeObserver(48.0, 11.0);
    const JulianDate jd = JulianDateFromCalendar(2021, 6, 1, 10, 0, 0);
    Vector sun;
    SunPosition(jd, sun);
    const Vector still{};
    LookAngles look;
    ASSERT_TRUE(ComputeLookAngles(ObserverFrameAt(jd, o), sun, still, look, Azimuth::always, Refraction::none));
    const double lst = GreenwichSiderealTime(jd) + o.longitude;
    const double ra = std::atan2(sun.y, sun.x);
    const double dec = std::asin(sun.z / sun.w);
    LookAngles asStar;
    ASSERT_TRUE(StarLookAngles(std::sin(lst), std::cos(lst), std::sin(ra), std::cos(ra), std::sin(dec), std::cos(dec),
                               o, asStar, Refraction::none));
    EXPECT_NEAR(look.elevation, asStar.elevation, 10.0 / 3600.0 * kDeg);
    EXPECT_NEAR(look.azimuth, asStar.azimuth, 10.0 / 3600.0 * kDeg);
    EXPECT_NEAR(look.range / kAstronomicalUnit, sun.w / kAstronomicalUnit, 5e-5);
}

TEST(SubSolarPoint, FollowsDeclinationAndNoon) {
    // At the June solstice the sun stands over the tropic. The equation of time is about
    // -1.6 min on June 20 (Astronomical Almanac), so at 12h UT the sun has yet to reach the
    // prime meridian: it stands 0.4 degrees east of it.
    GeodeticPoint point;
    const JulianDate jd = JulianDateFromCalendar(2024, 6, 20, 12, 0, 0);
    SubSolarPoint(jd, point);
    // Geodetic and geocentric latitude agree for a point this far away.
    EXPECT_NEAR(point.latitude / kDeg, 23.44, 0.01);
    EXPECT_NEAR(std::remainder(point.longitude / kDeg, 360.0), 0.4, 0.1);
    EXPECT_NEAR(point.altitude / kAstronomicalUnit, 1.0163, 1e-3);
}

}  // namespace
}  // namespace lumok
