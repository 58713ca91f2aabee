#include <cmath>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/planets.h"
#include "sky/sun.h"
#include "sky_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using test::Equatorial;
using test::kDeg;
using test::Spherical;

// The obliquity of the elements' frame: the mean obliquity of 1987 January 5.0.
constexpr double kFrameObliquity = 0.4091220955598139;

Spherical Ecliptic(const Vector& v) {
    const double c = std::cos(kFrameObliquity);
    const double s = std::sin(kFrameObliquity);
    return Equatorial(Vector{v.x, c * v.y + s * v.z, -s * v.y + c * v.z, 0.0});
}

double Separation(const Vector& a, const Vector& b) {
    return std::acos(Dot(a, b) / (std::sqrt(Dot(a, a)) * std::sqrt(Dot(b, b)))) / kDeg;
}

TEST(PlanetElements, TableAsGiven) {
    EXPECT_EQ(std::string_view(planetElements[0].name.data()), "Earth          ");
    EXPECT_EQ(std::string_view(planetElements[8].name.data()), "Pluto          ");
    for (const PlanetElements& p : planetElements) {
        EXPECT_EQ(std::string_view(p.name.data()).size(), 15u);
        EXPECT_EQ(p.name[15], '\0');
    }
    EXPECT_EQ(planetElements[8].epoch, 2446640.5);
    EXPECT_EQ(planetElements[3].eccentricity, 0.093472);
}

TEST(PlanetHeliocentric, EarthRecordAtJ2000) {
    Vector sun;
    PlanetGeocentric(2451545.0, 0, sun);
    const Spherical place = Equatorial(sun);
    EXPECT_NEAR(place.longitude, 281.10, 0.005);
    EXPECT_NEAR(place.latitude, -23.048, 0.0005);
    EXPECT_NEAR(place.distance, 0.98330, 1e-5);
    EXPECT_NEAR(sun.w / kAstronomicalUnit, 0.98330, 1e-5);
}

TEST(PlanetHeliocentric, EarthStaysOnTheEclipticBetweenItsApsides) {
    for (double jd = 2440000.0; jd < 2470000.0; jd += 97.3) {
        Vector earth;
        PlanetHeliocentric(jd, 0, earth);
        EXPECT_GT(earth.w / kAstronomicalUnit, 0.9832);
        EXPECT_LT(earth.w / kAstronomicalUnit, 1.0168);
        // Ecliptic latitude 0: the equatorial z is sin eps times the ecliptic y.
        EXPECT_NEAR(Ecliptic(earth).latitude, 0.0, 1e-12);
        EXPECT_NEAR(earth.w, std::sqrt(Dot(earth, earth)), 1e-6);
    }
}

TEST(PlanetHeliocentric, VenusMatchesMeeus) {
    // Meeus, Astronomical Algorithms, example 32.a: Venus on 1992 December 20.0 TD from VSOP87,
    // L 26.11428, B -2.62070 degrees, R 0.724603 AU, ecliptic and equinox of date. Our frame is
    // that of 1987 January, 0.084 degree of precession in longitude earlier.
    const JulianDate jd = 2448976.5 - 59.0 / 86400.0;
    Vector venus;
    PlanetHeliocentric(jd, 0, venus);
    PlanetHeliocentric(jd, 2, venus);
    const Spherical place = Ecliptic(venus);
    EXPECT_NEAR(place.longitude, 26.11428 - 0.084, 0.03);
    EXPECT_NEAR(place.latitude, -2.62070, 0.01);
    EXPECT_NEAR(place.distance, 0.724603, 1e-4);
}

TEST(PlanetGeocentric, VenusMatchesMeeus) {
    // Meeus, example 33.a: apparent place of Venus on 1992 December 20.0 TD, RA 21h04m41.454s,
    // Dec -18 53'16.84", distance 0.910947 AU, equinox of date. Tolerance: aberration and light
    // time (0.01 degree) and the unperturbed elements.
    const JulianDate jd = 2448976.5 - 59.0 / 86400.0;
    Vector venus;
    PlanetGeocentric(jd, 2, venus);
    const Spherical place = Equatorial(venus);
    EXPECT_NEAR(place.longitude, (21.0 + 4.0 / 60.0 + 41.454 / 3600.0) * 15.0, 0.02);
    EXPECT_NEAR(place.latitude, -(18.0 + 53.0 / 60.0 + 16.84 / 3600.0), 0.02);
    EXPECT_NEAR(place.distance, 0.910947, 1e-3);
}

TEST(PlanetGeocentric, GreatConjunctionOf2020) {
    // Jupiter and Saturn passed 0.1 degree apart (6.1') on 2020 December 21 (NASA). Thirty-four
    // years from their epoch the unperturbed elements hold them within a tenth of a degree of it.
    const JulianDate jd = JulianDateFromCalendar(2020, 12, 21, 18, 0, 0);
    Vector jupiter;
    Vector saturn;
    PlanetGeocentric(jd, 4, jupiter);
    PlanetGeocentric(jd, 5, saturn);
    EXPECT_NEAR(Separation(jupiter, saturn), 0.102, 0.1);
    // Both stood at the start of Aquarius (ecliptic longitude of date about 300.4 degrees, latitude
    // -0.5): RA 302.8, Dec -20.5 degrees of date.
    EXPECT_NEAR(Equatorial(jupiter).longitude, 302.8, 0.2);
    EXPECT_NEAR(Equatorial(jupiter).latitude, -20.5, 0.2);
}

struct TransitCase {
    const char* name;
    int year, month, day, hour, minute;  // greatest transit, UT
    int body;
    double leastSeparation;  // arcsec from the sun's centre
};

// Transits of Mercury and Venus (NASA's transit tables: the instant of greatest transit and the
// least separation from the sun's centre), from 16 to 33 years after the elements' epoch. In the
// elements' frame the planets stood 0.2 to 0.6 degrees off, beyond the sun's disc of 0.26 degrees
// radius; of date each stands on it, within the unperturbed elements' 0.15 degree.
class Transit : public ::testing::TestWithParam<TransitCase> {};

TEST_P(Transit, PlanetStandsOnTheSunsDisc) {
    const TransitCase& c = GetParam();
    const JulianDate jd = JulianDateFromCalendar(c.year, c.month, c.day, c.hour, c.minute, 0);
    Vector planet;
    PlanetGeocentric(jd, c.body, planet);
    Vector sun;
    SunPosition(jd, sun);
    const double separation = Separation(planet, sun) * 3600.0;
    EXPECT_LT(separation, 940.0) << "the sun's radius";
    EXPECT_NEAR(separation, c.leastSeparation, 0.15 * 3600.0);
}

INSTANTIATE_TEST_SUITE_P(Published, Transit,
                         ::testing::Values(TransitCase{"Mercury2003", 2003, 5, 7, 7, 52, 1, 708.0},
                                           TransitCase{"Venus2004", 2004, 6, 8, 8, 20, 2, 626.0},
                                           TransitCase{"Mercury2006", 2006, 11, 8, 21, 41, 1, 423.0},
                                           TransitCase{"Venus2012", 2012, 6, 6, 1, 29, 2, 554.0},
                                           TransitCase{"Mercury2016", 2016, 5, 9, 14, 57, 1, 319.0},
                                           TransitCase{"Mercury2019", 2019, 11, 11, 15, 20, 1, 76.0}),
                         [](const ::testing::TestParamInfo<TransitCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(PlanetGeocentric, BodyZeroIsTheSun) {
    const JulianDate jd = 2455555.5;
    Vector earth;
    PlanetHeliocentric(jd, 0, earth);
    Vector sun;
    PlanetGeocentric(jd, 0, sun);
    EXPECT_EQ(sun.x, -earth.x);
    EXPECT_EQ(sun.z, -earth.z);
    EXPECT_EQ(sun.w, earth.w);
    // Against the solar series, which is of date: within the frames' precession (0.33 degree
    // by 2010) and the planetary theory's own error.
    Vector series;
    SunPosition(jd, series);
    EXPECT_LT(Separation(sun, series), 0.4);
}

TEST(PlanetHeliocentric, AnyBodyMayComeFirst) {
    // A fresh program asking for Mars before the earth gets the same answer as after it.
    Vector first;
    PlanetHeliocentric(2451000.0, 3, first);
    Vector earth;
    PlanetHeliocentric(2451000.0, 0, earth);
    Vector again;
    PlanetHeliocentric(2451000.0, 3, again);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.y, again.y);
    EXPECT_EQ(first.z, again.z);
    EXPECT_GT(first.w, 1.38 * kAstronomicalUnit);  // Mars between perihelion and aphelion
    EXPECT_LT(first.w, 1.67 * kAstronomicalUnit);
}

TEST(PlanetHeliocentric, PlutosKeplerIterationConverges) {
    for (double jd = 2440000.0; jd < 2530000.0; jd += 1111.0) {
        Vector pluto;
        PlanetHeliocentric(jd, 8, pluto);
        const double a = 39.4633;
        EXPECT_GE(pluto.w / kAstronomicalUnit, a * (1.0 - 0.248662) - 1e-9);
        EXPECT_LE(pluto.w / kAstronomicalUnit, a * (1.0 + 0.248662) + 1e-9);
    }
}

TEST(PlanetHeliocentric, OutOfRangeBodyGivesZero) {
    Vector v{1.0, 2.0, 3.0, 4.0};
    PlanetHeliocentric(2451545.0, 9, v);
    EXPECT_EQ(v.w, 0.0);
    PlanetHeliocentric(2451545.0, -1, v);
    EXPECT_EQ(v.x, 0.0);
}

}  // namespace
}  // namespace lumok
