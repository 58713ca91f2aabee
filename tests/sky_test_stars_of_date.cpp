#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/catalogue_sky.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/precession.h"
#include "sky/sidereal_time.h"
#include "sky/star_catalogue.h"
#include "sky/star_look_angles.h"
#include "sky_test_support.h"
#include "test_case_names.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using test::kDeg;
using test::MakeObserver;

constexpr std::int32_t kRegulus = 20;       // HR 3982
constexpr std::int32_t kThetaPersei = 589;  // HR 799
constexpr double kArcsecond = kDeg / 3600.0;

double Hours(int h, int m, double s) { return (h + m / 60.0 + s / 3600.0) * 15.0 * kDeg; }
double Degrees(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kDeg; }

Vector Direction(double longitude, double latitude) {
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude),
            1.0};
}

// The angle between two directions given by their look angles, in radians: from the cross and dot
// products, so that it holds near the zenith, where azimuths mean little.
double Separation(const LookAngles& a, const LookAngles& b) {
    const Vector u = Direction(a.azimuth, a.elevation);
    const Vector v = Direction(b.azimuth, b.elevation);
    const double across = std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return std::atan2(across, Dot(u, v));
}

double LocalSiderealTime(JulianDate jd, const Observer& site) { return GreenwichSiderealTime(jd) + site.longitude; }

// The look angles of a place of date given by its right ascension and declination, the way the
// sky view's star loop takes a position: with the sidereal time of date.
bool PlaceOfDateLookAngles(JulianDate jd, double ra, double dec, const Observer& site, LookAngles& look) {
    const double lst = LocalSiderealTime(jd, site);
    return StarLookAngles(std::sin(lst), std::cos(lst), std::sin(ra), std::cos(ra), std::sin(dec), std::cos(dec), site,
                          look, Refraction::none);
}

// The catalogue's J2000 position as it was drawn before: with the sidereal time of date, unturned.
bool UnprecessedLookAngles(JulianDate jd, std::int32_t entry, const Observer& site, LookAngles& look) {
    const double lst = LocalSiderealTime(jd, site);
    const CatalogueStar& s = starCatalogue[entry];
    return StarLookAngles(std::sin(lst), std::cos(lst), s.sinRa, s.cosRa, s.sinDec, s.cosDec, site, look,
                          Refraction::none);
}

// Meeus, Astronomical Algorithms, examples 21.b and 23.a: theta Persei, J2000 RA 2h44m11.986s,
// Dec +49 13'42.48", proper motion +0.03425 s and -0.0895" a year, on 2028 November 13.19 TD.
constexpr JulianDate kMeeusDate = 2462088.69;
const double kMeanRaOfDate = Hours(2, 46, 11.331);
const double kMeanDecOfDate = Degrees(49, 20, 54.54);

TEST(PrecessionRotation, MatchesMeeusExample21b) {
    // The rigorous method, with the star's proper motion applied first as the example does.
    const double years = (kMeeusDate - kJ2000) / 365.25;
    Vector v = Direction(Hours(2, 44, 11.986 + 0.03425 * years), Degrees(49, 13, 42.48 - 0.0895 * years));
    Precess(PrecessionBetween(kJ2000, kMeeusDate), v);
    EXPECT_NEAR(FMod2Pi(std::atan2(v.y, v.x)), kMeanRaOfDate, 0.015 * kArcsecond);  // 0.001 s
    EXPECT_NEAR(std::asin(v.z), kMeanDecOfDate, 0.01 * kArcsecond);
    // Back again: the transpose undoes it.
    const Vector ofDate = v;
    PrecessBack(PrecessionBetween(kJ2000, kMeeusDate), v);
    Precess(PrecessionBetween(kJ2000, kMeeusDate), v);
    EXPECT_NEAR(v.x, ofDate.x, 1e-15);
    EXPECT_NEAR(v.y, ofDate.y, 1e-15);
    EXPECT_NEAR(v.z, ofDate.z, 1e-15);
}

// The catalogue's own theta Persei, seen from 50 degrees north as it culminates, stands at the
// example's place of date within 15": its proper motion over the 28.9 years (10") and the
// catalogue's rounding to 0.1 s and 1". Against the apparent place of example 23.a (RA 41.5599646,
// Dec 49.3520685 degrees) the tolerance takes in the nutation and aberration as well (33").
// Unprecessed it stood 0.4 degrees away.
TEST(CatalogueSky, PutsThetaPerseiAtItsPlaceOfDate) {
    Observer site = MakeObserver(50.0, 0.0);
    site.longitude = kMeanRaOfDate - GreenwichSiderealTime(kMeeusDate);
    LookAngles drawn;
    ASSERT_TRUE(CatalogueStarLookAngles(CatalogueSkyAt(kMeeusDate, site), kThetaPersei, drawn, Refraction::none));
    EXPECT_NEAR(drawn.elevation / kDeg, 90.0 - (50.0 - kMeanDecOfDate / kDeg), 0.01);

    LookAngles mean;
    ASSERT_TRUE(PlaceOfDateLookAngles(kMeeusDate, kMeanRaOfDate, kMeanDecOfDate, site, mean));
    EXPECT_LT(Separation(drawn, mean) / kArcsecond, 15.0) << drawn.azimuth / kDeg << " " << drawn.elevation / kDeg
                                                          << " " << mean.azimuth / kDeg << " " << mean.elevation / kDeg;
    LookAngles apparent;
    ASSERT_TRUE(PlaceOfDateLookAngles(kMeeusDate, 41.5599646 * kDeg, 49.3520685 * kDeg, site, apparent));
    EXPECT_LT(Separation(drawn, apparent) / kArcsecond, 50.0);

    LookAngles unprecessed;
    ASSERT_TRUE(UnprecessedLookAngles(kMeeusDate, kThetaPersei, site, unprecessed));
    EXPECT_GT(Separation(unprecessed, mean) / kDeg, 0.3);
}

struct SkyCase {
    const char* what;
    double latitude;   // degrees
    double longitude;  // degrees
    int year, month, day, hour;
};

// Every catalogue star in the sky of date agrees with its own position turned to the equinox of
// date and seen with the sidereal time of date, star by star: the one rotation per time gives
// what one rotation per star would, to 1e-9 rad.
class CatalogueSkyOfDate : public ::testing::TestWithParam<SkyCase> {};

TEST_P(CatalogueSkyOfDate, AgreesWithEveryStarTurnedOnItsOwn) {
    const SkyCase& c = GetParam();
    const JulianDate jd = JulianDateFromCalendar(c.year, c.month, c.day, c.hour, 0, 0);
    const Observer site = MakeObserver(c.latitude, c.longitude);
    const CatalogueSky sky = CatalogueSkyAt(jd, site);
    const PrecessionRotation ofDate = PrecessionBetween(kJ2000, jd);
    int compared = 0;
    for (std::int32_t entry = 0; entry < kStarCount; ++entry) {
        const CatalogueStar& s = starCatalogue[entry];
        Vector v = Direction(std::atan2(s.sinRa, s.cosRa), std::atan2(s.sinDec, s.cosDec));
        Precess(ofDate, v);
        LookAngles expected;
        const bool up = PlaceOfDateLookAngles(jd, std::atan2(v.y, v.x), std::asin(v.z), site, expected);
        LookAngles drawn;
        const bool drawnUp = CatalogueStarLookAngles(sky, entry, drawn, Refraction::none);
        EXPECT_NEAR(drawn.elevation, expected.elevation, 1e-9) << entry;
        if (std::fabs(expected.elevation) < 1e-9) {
            continue;
        }
        ASSERT_EQ(drawnUp, up) << entry;
        if (up) {
            EXPECT_GE(drawn.azimuth, 0.0);
            EXPECT_LT(drawn.azimuth, kTwoPi);
            EXPECT_LT(Separation(drawn, expected), 1e-9) << entry;
            ++compared;
        }
    }
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Observers, CatalogueSkyOfDate,
                         ::testing::Values(SkyCase{"Cracow 2026", 50.06, 19.94, 2026, 8, 29, 0},
                                           SkyCase{"Cape Town 2026", -33.92, 18.42, 2026, 12, 18, 21},
                                           SkyCase{"Quito 2040", -0.18, -78.47, 2040, 3, 1, 4},
                                           SkyCase{"North pole 2026", 90.0, 0.0, 2026, 1, 1, 0},
                                           SkyCase{"South pole 1990", -90.0, 0.0, 1990, 6, 21, 12},
                                           SkyCase{"Svalbard 2100", 78.2, 15.6, 2100, 12, 1, 18}),
                         test::CaseNameFromWhat{});

struct AppulseCase {
    const char* what;
    int body;
    std::int32_t star;
    int year, month, day, hour, minute;  // the published instant of closest approach, UT
    double separation;                   // published, degrees
    double tolerance;                    // degrees
};

// A planet and a star at published close approaches, at the published instant, seen as the sky
// view draws them by an observer under the planet (no parallax). The tolerances take in the
// unperturbed planetary elements (Venus runs an hour early in 2020, 1' along its path) and the
// published rounding. Drawn from the unprecessed catalogue the separations were 0.36, 0.50, 0.82
// and 0.56 degrees.
class Appulse : public ::testing::TestWithParam<AppulseCase> {};

TEST_P(Appulse, PlanetAndStarStandAtThePublishedSeparation) {
    const AppulseCase& c = GetParam();
    const JulianDate jd = JulianDateFromCalendar(c.year, c.month, c.day, c.hour, c.minute, 0);
    Vector planet;
    PlanetGeocentric(jd, c.body, planet);
    Observer site = MakeObserver(std::atan2(planet.z, std::hypot(planet.x, planet.y)) / kDeg, 0.0);
    site.longitude = std::atan2(planet.y, planet.x) - GreenwichSiderealTime(jd);
    LookAngles planetLook;
    ASSERT_TRUE(
        ComputeLookAngles(ObserverFrameAt(jd, site), planet, Vector{}, planetLook, Azimuth::always, Refraction::none));
    LookAngles starLook;
    ASSERT_TRUE(CatalogueStarLookAngles(CatalogueSkyAt(jd, site), c.star, starLook, Refraction::none));
    EXPECT_NEAR(Separation(planetLook, starLook) / kDeg, c.separation, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Published, Appulse,
                         ::testing::Values(
                             // The British Astronomical Association: 5.25' south of Regulus at 23:07 UT.
                             AppulseCase{"Venus and Regulus 2020", 2, kRegulus, 2020, 10, 2, 23, 7, 5.25 / 60.0, 0.03},
                             // Ottewell's Astronomical Calendar: 0.4 degree north of Regulus at 15 UT.
                             AppulseCase{"Jupiter and Regulus 2015", 4, kRegulus, 2015, 8, 11, 15, 0, 0.4, 0.05},
                             // An Italian almanac: 44' north of Regulus on the evening of June 17, here 20 UT.
                             AppulseCase{"Mars and Regulus 2025", 3, kRegulus, 2025, 6, 17, 20, 0, 44.0 / 60.0, 0.03},
                             // Venus covered Regulus from 14:21 UT for 11 minutes, as timed from Spain.
                             AppulseCase{"Venus occults Regulus 1959", 2, kRegulus, 1959, 7, 7, 14, 27, 0.0, 0.02}),
                         test::CaseNameFromWhat{});

}  // namespace
}  // namespace lumok
