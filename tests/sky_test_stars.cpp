#include <array>
#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "sky/sidereal_time.h"
#include "sky/star_catalogue.h"
#include "sky/star_look_angles.h"
#include "sky_test_support.h"

namespace lumok {
namespace {

using test::kDeg;
using test::MakeObserver;

// The observer's sky in the catalogue's own frame at a sidereal time: no precession.
CatalogueSky SkyOfTheCatalogue(double lst, const Observer& site) {
    return CatalogueSky{std::sin(lst), std::cos(lst), site, 0.0};
}

struct TellingEntry {
    int entry;
    double raHours;
    double decDegrees;
    double magnitude;
};

TEST(StarCatalogue, TellingEntries) {
    // The rows that pin the layout. Ours are the Bright Star Catalogue's J2000 positions, which
    // lie within 0.0002 h and 0.003 degree of these (Polaris and Sirius move fastest).
    const std::array<TellingEntry, 7> rows{{
        {0, 6.3992, -52.695, -0.72},     // Canopus
        {1, 14.2609, 19.183, -0.04},     // Arcturus
        {15, 22.9607, -29.622, 1.16},    // Fomalhaut
        {49, 2.5302, 89.267, 2.02},      // Polaris
        {504, 19.3981, -40.617, 3.97},   // Alpha Sgr
        {1628, 23.9599, -64.297, 5.0},   // Eta Tuc
        {1629, 6.7525, -16.719, -1.46},  // Sirius
    }};
    for (const TellingEntry& row : rows) {
        const CatalogueStar& s = starCatalogue[row.entry];
        const double ra = FMod2Pi(std::atan2(s.sinRa, s.cosRa)) / kDeg / 15.0;
        const double dec = std::atan2(s.sinDec, s.cosDec) / kDeg;
        EXPECT_NEAR(ra, row.raHours, 0.00025) << row.entry;
        EXPECT_NEAR(dec, row.decDegrees, 0.003) << row.entry;
        EXPECT_EQ(s.magnitude, row.magnitude) << row.entry;
    }
}

TEST(StarCatalogue, OrderedByMagnitudeWithTheBrightestLast) {
    // HR 5958, T CrB, sits at entry 48 with its quiescent magnitude instead of the outburst's 2.0.
    EXPECT_EQ(starCatalogue[48].magnitude, 10.0);
    double previous = -1.0;
    for (int i = 0; i < kStarCount - 1; ++i) {
        if (i == 48) {
            continue;
        }
        EXPECT_GE(starCatalogue[i].magnitude, previous) << i;
        EXPECT_LE(starCatalogue[i].magnitude, 5.0) << i;
        previous = starCatalogue[i].magnitude;
    }
    for (const CatalogueStar& s : starCatalogue) {
        EXPECT_NEAR(s.sinRa * s.sinRa + s.cosRa * s.cosRa, 1.0, 1e-15);
        EXPECT_NEAR(s.sinDec * s.sinDec + s.cosDec * s.cosDec, 1.0, 1e-15);
        EXPECT_GT(s.cosDec, 0.0);
    }
}

TEST(ConstellationLines, FormAForestOfFigures) {
    int partners = 0;
    std::set<std::pair<int, int>> segments;
    for (int i = 0; i < kStarCount; ++i) {
        const int w = constellationLines[i];
        ASSERT_GE(w, 0);
        ASSERT_LT(w, kStarCount);
        if (w == 0) {
            continue;
        }
        ++partners;
        EXPECT_NE(w, i);
        EXPECT_TRUE(segments.insert({std::min(i, w), std::max(i, w)}).second) << i;
        // Following the partners always ends: no loops.
        int steps = 0;
        for (int v = i; constellationLines[v] != 0 && steps <= kStarCount; v = constellationLines[v]) {
            ++steps;
        }
        EXPECT_LE(steps, kStarCount) << i;
        // Figure lines are short: no segment spans more than 45 degrees of sky.
        const CatalogueStar& a = starCatalogue[i];
        const CatalogueStar& b = starCatalogue[w];
        const double c = a.sinDec * b.sinDec + a.cosDec * b.cosDec * (a.cosRa * b.cosRa + a.sinRa * b.sinRa);
        EXPECT_GT(c, std::cos(45.0 * kDeg)) << i;
    }
    EXPECT_GT(partners, 600);
}

TEST(StarsExamined, BySetting) {
    const std::array<std::pair<std::int16_t, int>, 8> cases{{
        {-3, 16},
        {0, 16},
        {1, 16},
        {2, 50},
        {3, 174},
        {4, 505},
        {5, 1630},
        {9, 1630},
    }};
    for (const auto& [setting, count] : cases) {
        EXPECT_EQ(StarsExamined(setting), count) << setting;
    }
}

TEST(StarLookAngles, MatchesMeeusExample13b) {
    // Meeus, Astronomical Algorithms, example 13.b: Venus at RA 347.3193, Dec -6.719892 degrees
    // seen from the US Naval Observatory (38 55'17" N, 77 03'56" W) on 1987 April 10, 19:21:00
    // UT: altitude 15.1249, azimuth 68.0337 from the south (248.0337 from north). Meeus uses
    // the apparent sidereal time, 0.24 s (0.001 degree) off the mean one.
    Observer usno = MakeObserver(38.0 + 55.0 / 60.0 + 17.0 / 3600.0, -(77.0 + 3.0 / 60.0 + 56.0 / 3600.0));
    const double lst = GreenwichSiderealTime(2446895.5 + (19 * 3600 + 21 * 60) / 86400.0) + usno.longitude;
    const double ra = 347.3193 * kDeg;
    const double dec = -6.719892 * kDeg;
    LookAngles look;
    ASSERT_TRUE(StarLookAngles(std::sin(lst), std::cos(lst), std::sin(ra), std::cos(ra), std::sin(dec), std::cos(dec),
                               usno, look, Refraction::none));
    EXPECT_NEAR(look.elevation / kDeg, 15.1249, 0.002);
    EXPECT_NEAR(look.azimuth / kDeg, 248.0337, 0.002);
}

TEST(StarLookAngles, PolarisStandsAtTheLatitude) {
    // Polaris is 0.73 degree from the pole: its elevation stays within that of the latitude.
    const CatalogueStar& polaris = starCatalogue[49];
    Observer o = MakeObserver(50.0, 0.0);
    for (double lst = 0.0; lst < kTwoPi; lst += 0.3) {
        LookAngles look;
        ASSERT_TRUE(StarLookAngles(std::sin(lst), std::cos(lst), polaris.sinRa, polaris.cosRa, polaris.sinDec,
                                   polaris.cosDec, o, look, Refraction::none));
        EXPECT_NEAR(look.elevation / kDeg, 50.0, 0.74);
        EXPECT_NEAR(std::remainder(look.azimuth / kDeg, 360.0), 0.0, 1.2);
    }
}

TEST(StarLookAngles, BelowTheHorizonWritesNoAzimuth) {
    // A star on the celestial equator, 90 degrees past the meridian, for an equatorial observer,
    // sets exactly; with refraction it is still (just) up.
    Observer o = MakeObserver(0.0, 0.0);
    const double lst = 0.0;
    const double ra = -91.0 * kDeg;  // set a degree ago
    LookAngles look;
    look.azimuth = 123.0;
    EXPECT_FALSE(
        StarLookAngles(std::sin(lst), std::cos(lst), std::sin(ra), std::cos(ra), 0.0, 1.0, o, look, Refraction::none));
    EXPECT_NEAR(look.elevation / kDeg, -1.0, 1e-9);
    EXPECT_EQ(look.azimuth, 123.0);
    const double justSet = -90.3 * kDeg;
    EXPECT_TRUE(StarLookAngles(std::sin(lst), std::cos(lst), std::sin(justSet), std::cos(justSet), 0.0, 1.0, o, look,
                               Refraction::applied));
    EXPECT_NEAR(look.azimuth / kDeg, 270.0, 1e-6);
}

TEST(SelectShownStars, SettingZeroDrawsOnlyEntriesBrighterThanZero) {
    // Entries 0 to 2 (Canopus, Arcturus, Alpha Cen) are the only ones brighter than 0 among the
    // 16 examined. From the south pole every southern star is up, the northern Arcturus is not.
    Observer pole = MakeObserver(-90.0, 0.0);
    std::array<ShownStar, kStarCount> shown;
    const int count = SelectShownStars(SkyOfTheCatalogue(0.0, pole), 0, Refraction::none, shown);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(shown[0].index, 0);
    EXPECT_EQ(shown[1].index, 2);
    Observer equator = MakeObserver(0.0, 0.0);
    const double lst = 14.2609 * 15.0 * kDeg;  // Arcturus culminates
    const int atCulmination = SelectShownStars(SkyOfTheCatalogue(lst, equator), 0, Refraction::none, shown);
    bool arcturus = false;
    for (int i = 0; i < atCulmination; ++i) {
        EXPECT_LT(starCatalogue[shown[i].index].magnitude, 0.0);
        arcturus = arcturus || shown[i].index == 1;
    }
    EXPECT_TRUE(arcturus);
}

TEST(SelectShownStars, SettingFiveDrawsSiriusButNotEntry1628) {
    // From the south pole: Sirius (-16.7) and Eta Tuc (-64.3) are both up.
    Observer pole = MakeObserver(-90.0, 0.0);
    std::array<ShownStar, kStarCount> shown;
    const int count = SelectShownStars(SkyOfTheCatalogue(0.0, pole), 5, Refraction::none, shown);
    bool sirius = false;
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(shown[i].index, 1628);
        EXPECT_NE(shown[i].index, 48);  // T CrB, never
        EXPECT_LT(starCatalogue[shown[i].index].magnitude, 5.0);
        EXPECT_LT(starCatalogue[shown[i].index].sinDec, 0.0);
        sirius = sirius || shown[i].index == 1629;
    }
    EXPECT_TRUE(sirius);
    // Every southern star brighter than 5 is there.
    int southern = 0;
    for (int i = 0; i < kStarCount; ++i) {
        southern += starCatalogue[i].sinDec < 0.0 && starCatalogue[i].magnitude < 5.0 ? 1 : 0;
    }
    EXPECT_EQ(count, southern);
}

TEST(SelectShownStars, PartnerBelowTheHorizonDropsOnlyTheLine) {
    // From the equator the figures straddling the horizon lose their lines there.
    Observer equator = MakeObserver(0.0, 0.0);
    std::array<ShownStar, kStarCount> shown;
    const double lst = 1.7;
    const int count = SelectShownStars(SkyOfTheCatalogue(lst, equator), 5, Refraction::none, shown);
    int lines = 0;
    int droppedLines = 0;
    for (int i = 0; i < count; ++i) {
        const int partner = constellationLines[shown[i].index];
        if (shown[i].hasLine) {
            ++lines;
            EXPECT_NE(partner, 0);
            EXPECT_GT(shown[i].partnerLook.elevation, 0.0);
        } else if (partner != 0) {
            ++droppedLines;
            LookAngles look;
            const CatalogueStar& w = starCatalogue[partner];
            EXPECT_FALSE(StarLookAngles(std::sin(lst), std::cos(lst), w.sinRa, w.cosRa, w.sinDec, w.cosDec, equator,
                                        look, Refraction::none));
        }
    }
    EXPECT_GT(lines, 100);
    EXPECT_GT(droppedLines, 0);
}

}  // namespace
}  // namespace lumok
