// The satellite report: its state line, its texts and layout as data, and a few of its pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/views/drawing_resources.h"
#include "app/views/report_view.h"
#include "app_test_main_window_support.h"
#include "elements/element_loader.h"
#include "elements_test_support.h"
#include "platform/window/back_buffer.h"
#include "platform/window/text.h"
#include "platform/window/window_driver.h"
#include "predict/next_pass.h"
#include "predict/pass_details.h"
#include "predict/report_lines.h"
#include "predict/run_prediction.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

constexpr double kDegree = 0.0174532925199433;

// A lit satellite high in a dark sky, from a place where it passes: the magnitude line's situation.
ReportQuantities VisibleSatellite() {
    ReportQuantities q;
    q.satellite.elevation = 0.5;
    q.satellite.azimuth = 1.0;
    q.satellite.range = 1000.0;
    q.subPoint.altitude = 400.0;
    q.passPossible = true;
    q.sun.elevation = -0.3;
    q.magnitude = 3.456;
    q.visibility.illuminated = 45.678;
    q.visibility.phaseAngle = 67.891;
    q.visibility.depth = 0.1234;
    q.flareMagnitude = 100.0;
    q.flareAngle = 0.05;  // 2.8648 degrees
    q.antenna = 1;
    return q;
}

struct StateCase {
    const char* situation;
    void (*change)(ReportInputs&, ReportQuantities&);
    const char* line;
};

const StateCase kStateCases[] = {
    {"a pass possible, on the horizon", [](ReportInputs&, ReportQuantities& q) { q.satellite.elevation = 0.0; },
     "Sat passing but invisible."},
    {"geostationary below the horizon",
     [](ReportInputs&, ReportQuantities& q) {
         q.geostationary = true;
         q.satellite.elevation = -0.1;
     },
     "Sat geostationary invisible."},
    {"never above the horizon",
     [](ReportInputs&, ReportQuantities& q) {
         q.passPossible = false;
         q.satellite.elevation = -0.1;
     },
     "Satellite always under horizon."},
    {"below the horizon, passes possible", [](ReportInputs&, ReportQuantities& q) { q.satellite.elevation = -0.1; },
     "Passing possible satellite below horizon."},
    {"lit in a dark sky", [](ReportInputs&, ReportQuantities&) {}, "Mag 3.5 Illum. 45.68% Angle 67.89°"},
    {"the sun at 0.2 rad", [](ReportInputs&, ReportQuantities& q) { q.sun.elevation = 0.2; },
     "Mag 3.5 Illum. 45.68% Angle 67.89°"},
    {"the sun at 0.21 rad", [](ReportInputs&, ReportQuantities& q) { q.sun.elevation = 0.21; },
     "Sat passing but invisible."},
    {"no standard magnitude", [](ReportInputs&, ReportQuantities& q) { q.magnitude = 100.0; },
     "Mag ? Illum.  46% Angle  68°"},
    {"eclipsed above the horizon", [](ReportInputs&, ReportQuantities& q) { q.visibility.eclipsed = true; },
     "Satellite eclipsed depth  12%"},
    {"eclipsed, the Iridium mode on",
     [](ReportInputs& in, ReportQuantities& q) {
         in.iridiumMode = true;
         q.visibility.eclipsed = true;
     },
     "Satellite eclipsed depth  12%"},
    {"geostationary above the horizon", [](ReportInputs&, ReportQuantities& q) { q.geostationary = true; },
     "Sat geostationary visible."},
    {"geostationary and eclipsed",
     [](ReportInputs&, ReportQuantities& q) {
         q.geostationary = true;
         q.visibility.eclipsed = true;
     },
     "Sat geostationary visible."},
    {"below 122 km", [](ReportInputs&, ReportQuantities& q) { q.subPoint.altitude = 121.9; }, "Sat enter atmosphere."},
    {"at 122 km", [](ReportInputs&, ReportQuantities& q) { q.subPoint.altitude = 122.0; },
     "Mag 3.5 Illum. 45.68% Angle 67.89°"},
    {"on the ground", [](ReportInputs&, ReportQuantities& q) { q.subPoint.altitude = 0.0; }, "Sat reached ground."},
    {"below the ground, eclipsed",
     [](ReportInputs&, ReportQuantities& q) {
         q.subPoint.altitude = -5.0;
         q.visibility.eclipsed = true;
     },
     "Sat reached ground."},
    {"decayed, the Iridium mode on, a flare",
     [](ReportInputs& in, ReportQuantities& q) {
         in.iridiumMode = true;
         q.subPoint.altitude = 0.0;
         q.flareMagnitude = -2.345;
     },
     "Ir. flare Mag.-2.3 angle 2.86° MMA Front"},
    {"the Iridium mode, no flare, left antenna",
     [](ReportInputs& in, ReportQuantities& q) {
         in.iridiumMode = true;
         q.antenna = 2;
     },
     "Ir. flare  angle 2.86° MMA Left "},
    {"the Iridium mode, a flare, right antenna",
     [](ReportInputs& in, ReportQuantities& q) {
         in.iridiumMode = true;
         q.antenna = 3;
         q.flareMagnitude = 1.26;
     },
     "Ir. flare Mag.1.3 angle 2.86° MMA Right"},
    {"the Iridium mode below the horizon",
     [](ReportInputs& in, ReportQuantities& q) {
         in.iridiumMode = true;
         q.satellite.elevation = -0.1;
     },
     "Passing possible satellite below horizon."},
    {"model comparison from SGP4",
     [](ReportInputs& in, ReportQuantities& q) {
         in.modelComparison = true;
         in.iridiumMode = true;
         q.subPoint.altitude = 0.0;
     },
     "SxP4-SxP8"},
    {"model comparison from SGP8",
     [](ReportInputs& in, ReportQuantities&) {
         in.modelComparison = true;
         in.family = ModelFamily::sgp8;
     },
     "SxP8-SxP4"},
    {"a propagation that gave no orbit, the Iridium mode and model comparison on",
     [](ReportInputs& in, ReportQuantities& q) {
         in.iridiumMode = true;
         in.modelComparison = true;
         q.visibility.propagation = PropagationError::noOrbit;
     },
     "Satellite decayed."},
};

TEST(ReportStateLine, TheLastRuleThatHoldsDecides) {
    for (const StateCase& c : kStateCases) {
        ReportInputs inputs;
        ReportQuantities quantities = VisibleSatellite();
        c.change(inputs, quantities);
        EXPECT_EQ(ReportStateLine(inputs, quantities), c.line) << c.situation;
    }
}

// A page for the report's usual area, 480 by 640.
ReportPage Page(const ReportInputs& inputs, const ReportQuantities& q, double average = 1.5) {
    return BuildReportPage(inputs, q, average, {0, 0, 480, 640});
}

std::vector<std::string> Texts(const ReportPage& page) {
    std::vector<std::string> texts;
    for (const ReportLine& line : page.lines) {
        texts.push_back(line.text);
    }
    return texts;
}

ReportInputs NoonInputs() {
    ReportInputs inputs;
    inputs.currentTime = JulianDateFromCalendar(2026, 8, 28, 12, 0, 0);
    inputs.localOffset = 2.0 / 24.0;
    inputs.clockLabel = "Local time";
    inputs.downlink = 145.0;
    inputs.uplink = 145.0;
    return inputs;
}

ReportQuantities NamedSatellite() {
    ReportQuantities q = VisibleSatellite();
    q.name = "ISS (ZARYA)";
    q.catalogueNumber = 25544;
    q.epoch = 26240.0;
    q.period = 92.68;
    q.shape = "Shape not known. ";
    q.speed = 7.6543;
    q.subPoint.latitude = 50.0 * kDegree;
    q.subPoint.longitude = 19.5 * kDegree;
    q.subPoint.altitude = 412.3456;
    q.moon.azimuth = 90.0 * kDegree;
    q.moon.elevation = -12.5 * kDegree;
    q.sun.azimuth = 180.0 * kDegree;
    q.sun.elevation = -30.25 * kDegree;
    return q;
}

TEST(ReportPage, HoldsEveryRowsTextInOrder) {
    ReportInputs inputs = NoonInputs();
    ReportQuantities q = NamedSatellite();
    q.satellite.rangeRate = 7.0;
    inputs.gpsTracking = false;
    inputs.observer = {50.0 * kDegree, -19.5 * kDegree, 0.123};
    EXPECT_EQ(
        Texts(Page(inputs, q)),
        (std::vector<std::string>{"Obs. lat(N) 50.0000° lon(E) -19.5000°", "height 123m", "Local time 14:00:00",
                                  "2026.08.28", "UTC 12:00:00", "JD 2461281.000000", "TLE 0 day old", "ISS (ZARYA)",
                                  "Cat. nr. 25544", "Shape not known. ", "lat(N) 50.0000°", "elv. 28.65°",
                                  "lon(E) 19.5000°", "azm. 57.30°", "alt. 412.346km", "vel. 7.654km/s",
                                  "Close Earth sat SGP4", "Period 92.6800 min", "Mag 3.5 Illum. 45.68% Angle 67.89°",
                                  // f (1 - v/c) and f (1 + v/c) for 7 km/s at 145 MHz; delay r / c.
                                  "Downlink   144.99661MHz (-3385.68Hz)", "Uplink       145.00339MHz (3385.68Hz)",
                                  "Range 1000.0000 km Delay 3.3356 ms", "Moon", "Sun", "Azm. 90.00°", "Azm. 180.00°",
                                  "Elv.  -12.50°", "Elv. -30.25°", "Aver. calc. time 1.500ms"}));
}

TEST(ReportPage, AStillSatelliteKeepsBothFrequencies) {
    ReportInputs inputs = NoonInputs();
    inputs.downlink = 437.1;
    inputs.uplink = 145.9;
    const ReportPage page = Page(inputs, NamedSatellite());
    EXPECT_TRUE(FindLine(page, "Downlink   437.10000MHz (0.00Hz)"));
    EXPECT_TRUE(FindLine(page, "Uplink       145.90000MHz (0.00Hz)"));
}

TEST(ReportPage, TheCountdownWaitsForTheRiseOrWhileUpForTheSet) {
    constexpr double kSecond = 1.0 / 86400.0;
    const struct {
        const char* situation;
        bool searched;
        std::optional<PassTimes> pass;  // seconds from the clock's instant
        std::optional<std::string> line;
    } cases[] = {
        {"a rise in 12 minutes 34.6 seconds", true, PassTimes{754.6, 1300.0}, "AOS in 12:34"},
        {"a rise in just under an hour", true, PassTimes{3599.9, 4000.0}, "AOS in 59:59"},
        {"a rise in over an hour", true, PassTimes{3723.0, 4000.0}, "AOS in 1:02:03"},
        {"a rise in over ten hours", true, PassTimes{36000.0, 36500.0}, "AOS in 10:00:00"},
        {"up since a minute, setting in 3:10", true, PassTimes{-60.0, 190.0}, "LOS in 03:10"},
        {"rising now", true, PassTimes{0.0, 190.0}, "LOS in 03:10"},
        {"no pass found", true, std::nullopt, "No pass within a day"},
        {"nothing searched", false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ReportInputs inputs = NoonInputs();
        inputs.passSearched = c.searched;
        if (c.pass) {
            inputs.nextPass =
                PassTimes{inputs.currentTime + c.pass->rise * kSecond, inputs.currentTime + c.pass->set * kSecond};
        }
        const ReportPage page = Page(inputs, NamedSatellite());
        const std::optional<ReportLine> utc = FindLine(page, "UTC ");
        ASSERT_TRUE(utc) << c.situation;
        std::optional<ReportLine> countdown;
        for (const ReportLine& line : page.lines) {
            if (line.y == utc->y && line.alignment == ReportAlignment::right) {
                countdown = line;
            }
        }
        ASSERT_EQ(countdown.has_value(), c.line.has_value()) << c.situation;
        if (c.line) {
            EXPECT_EQ(countdown->text, *c.line) << c.situation;
            EXPECT_EQ(countdown->colour, (ReportColour{250, 250, 0})) << c.situation;
        }
    }
}

TEST(ReportPage, ASatelliteWithoutListedFrequenciesSaysSoInPlaceOfTheDopplerRows) {
    ReportInputs inputs = NoonInputs();
    inputs.frequenciesListed = false;
    const ReportPage page = Page(inputs, NamedSatellite());
    const std::optional<ReportLine> none = FindLine(page, "No listed frequency");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->y, 359) << "the downlink's row";
    EXPECT_EQ(none->colour, (ReportColour{100, 150, 250}));
    EXPECT_FALSE(FindLine(page, "Downlink"));
    EXPECT_FALSE(FindLine(page, "Uplink"));
    EXPECT_TRUE(FindLine(page, "Range 1000.0000 km"));
}

TEST(ReportPage, RowsStepByATwentyFifthOfTheHeightFromTwoTwentySevenths) {
    struct Case {
        ReportArea area;
        std::array<int, 18> rows;
        std::array<int, 3> separators;
    };
    // L = H / 25 and the first row at top + 2 H / 27, then the table's advances; the observer's row
    // L + 2 above the first, universal time's 1.5 L - 10 below it.
    const Case cases[] = {
        {{0, 0, 480, 640},
         {20, 47, 74, 97, 138, 175, 203, 229, 255, 281, 307, 359, 385, 413, 463, 489, 515, 546},
         {135, 345, 450}},
        {{0, 0, 480, 536},
         {16, 39, 60, 81, 114, 147, 171, 193, 215, 237, 259, 303, 325, 349, 391, 413, 435, 462},
         {113, 291, 380}},
        {{0, 10, 480, 546},
         {26, 49, 70, 91, 124, 157, 181, 203, 225, 247, 269, 313, 335, 359, 401, 423, 445, 472},
         {123, 301, 390}},
    };
    ReportInputs inputs = NoonInputs();
    inputs.gpsTracking = true;
    for (const Case& c : cases) {
        const ReportPage page = BuildReportPage(inputs, NamedSatellite(), 0.0, c.area);
        std::vector<int> rows;
        for (const ReportLine& line : page.lines) {
            if (rows.empty() || rows.back() != line.y) {
                rows.push_back(line.y);
            }
        }
        EXPECT_EQ(rows, std::vector<int>(c.rows.begin(), c.rows.end())) << c.area.bottom;
        EXPECT_EQ(page.separators, c.separators) << c.area.bottom;
        for (const ReportLine& line : page.lines) {
            // The clock, the Julian date and the name.
            const bool large = line.y == c.rows[1] || line.y == c.rows[3] || line.y == c.rows[4];
            EXPECT_EQ(line.font, large ? ReportFont::large : ReportFont::normal) << line.text;
        }
    }
}

TEST(ReportPage, LeftTextsStartAtTheLeftAndRightTextsEndAtTheRight) {
    const ReportPage page = Page(NoonInputs(), NamedSatellite());
    for (const char* right :
         {"2026.08.28", "TLE ", "Cat. nr.", "elv.", "azm.", "vel.", "Period", "Sun", "Azm. 180", "Elv. -30"}) {
        ASSERT_TRUE(FindLine(page, right)) << right;
        EXPECT_EQ(FindLine(page, right)->alignment, ReportAlignment::right) << right;
    }
    for (const char* left : {"Local time", "JD ", "ISS", "lat(N)", "Downlink", "Moon", "Azm. 90", "Aver."}) {
        EXPECT_EQ(FindLine(page, left)->alignment, ReportAlignment::left) << left;
    }
}

TEST(ReportPage, TheAgeIsTruncatedAndTurnsRedAfterThirtyDays) {
    struct Case {
        double age;
        const char* text;
        bool red;
    };
    for (const Case& c : {Case{1.9, "TLE 1 day old", false}, Case{2.0, "TLE 2 days old", false},
                          Case{30.0, "TLE 30 days old", false}, Case{30.5, "TLE 30 days old", true}}) {
        ReportInputs inputs = NoonInputs();
        const ReportQuantities q = NamedSatellite();
        inputs.currentTime = EpochToJulianDate(q.epoch) + c.age;
        for (const std::int32_t scheme : {0, 1}) {
            inputs.colours = scheme;
            const std::optional<ReportLine> line = FindLine(Page(inputs, q), "TLE");
            ASSERT_TRUE(line);
            EXPECT_EQ(line->text, c.text);
            const ReportColour usual = scheme == 0 ? ReportColour{200, 200, 200} : ReportColour{0, 0, 0};
            EXPECT_EQ(line->colour, (c.red ? ReportColour{255, 0, 0} : usual)) << c.age;
        }
    }
}

TEST(ReportPage, TheModelLineNamesTheMemberInUse) {
    struct Case {
        std::int32_t deep;
        ModelFamily family;
        const char* text;
    };
    for (const Case& c :
         {Case{1, ModelFamily::sgp4, "Deep Space sat SDP4"}, Case{1, ModelFamily::sgp8, "Deep Space sat SDP8"},
          Case{0, ModelFamily::sgp8, "Close Earth sat SGP8"}, Case{0, ModelFamily::sgp4, "Close Earth sat SGP4"}}) {
        ReportInputs inputs = NoonInputs();
        inputs.family = c.family;
        ReportQuantities q = NamedSatellite();
        q.deep = c.deep;
        EXPECT_TRUE(FindLine(Page(inputs, q), c.text)) << c.text;
    }
}

TEST(ReportPage, EachSchemeColoursItsRows) {
    struct Case {
        const char* start;
        ReportColour dark;
        ReportColour light;
    };
    const ReportColour black{0, 0, 0};
    const Case cases[] = {
        {"Local time", {200, 200, 200}, black},
        {"2026.08.28", {250, 250, 250}, black},
        {"JD ", {200, 200, 200}, black},
        {"ISS", {250, 250, 0}, black},
        {"Shape", {250, 250, 0}, black},
        {"alt.", {250, 250, 0}, black},
        {"Close Earth", {0, 250, 0}, black},
        {"Period", {0, 250, 0}, black},
        {"Mag ", {0, 250, 0}, black},
        {"Range", {100, 150, 250}, black},
        {"Moon", {200, 200, 220}, black},
        {"Elv.  ", {200, 200, 220}, black},
        {"Sun", {250, 250, 0}, {150, 100, 0}},
        {"Elv. -", {250, 250, 0}, {150, 100, 0}},
        {"Aver.", {250, 250, 0}, {150, 100, 0}},
    };
    for (const std::int32_t scheme : {0, 1}) {
        ReportInputs inputs = NoonInputs();
        inputs.colours = scheme;
        const ReportPage page = Page(inputs, NamedSatellite());
        EXPECT_EQ(page.background, (scheme == 0 ? black : ReportColour{250, 250, 250}));
        for (const Case& c : cases) {
            const std::optional<ReportLine> line = FindLine(page, c.start);
            ASSERT_TRUE(line) << c.start;
            EXPECT_EQ(line->colour, scheme == 0 ? c.dark : c.light) << c.start << " in scheme " << scheme;
        }
        // The simulated clock is named in red in both schemes.
        inputs.clockLabel = "Sim time x10";
        inputs.realTime = false;
        EXPECT_EQ(FindLine(Page(inputs, NamedSatellite()), "Sim time x10 14:00:00")->colour, (ReportColour{250, 0, 0}));
    }
}

TEST(ReportPage, TheLastRowShowsTheGpsStateWhileTrackingIsOn) {
    struct Case {
        std::int32_t fixMode;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{0, "Searching GPS", "--"}, Case{1, "GPS(UTC) time 7:05:09", "pos. not fixed"},
                          Case{2, "GPS(UTC) time 7:05:09", "2D mode"}, Case{3, "GPS(UTC) time 7:05:09", "3D mode"}}) {
        for (const std::int32_t scheme : {0, 1}) {
            ReportInputs inputs = NoonInputs();
            inputs.colours = scheme;
            inputs.gpsTracking = true;
            inputs.gpsFixMode = c.fixMode;
            inputs.gpsHour = 7;
            inputs.gpsMinute = 5;
            inputs.gpsSecond = 9;
            const ReportPage page = Page(inputs, NamedSatellite());
            const ReportLine& right = page.lines[page.lines.size() - 2];
            const ReportLine& left = page.lines.back();
            EXPECT_EQ(right.text, c.right);
            EXPECT_EQ(right.alignment, ReportAlignment::right);
            EXPECT_EQ(right.colour, (scheme == 0 ? ReportColour{110, 110, 110} : ReportColour{}));
            EXPECT_EQ(left.text, c.left);
            EXPECT_EQ(left.colour, (scheme == 0 ? ReportColour{200, 100, 100} : ReportColour{}));
            EXPECT_EQ(left.y, 546);
            EXPECT_FALSE(FindLine(page, "Aver."));
        }
    }
}

TEST(SatelliteDisplayName, TurnsTheFilesBytesIntoText) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& c : {Case{"ISS (ZARYA)             ", "ISS (ZARYA)             "},
                          Case{"M\xc3\x89T\xc3\x89OSAT", "M\xc3\x89T\xc3\x89OSAT"},  // UTF-8 as it stands
                          Case{"M\xc9T\xc9OSAT", "M\xc3\x89T\xc3\x89OSAT"},          // Latin-1
                          // 24 bytes that cut the last "É" in half: the half is dropped.
                          Case{"ABCDEFGHIJKLMNOPQRSTUVW\xc3", "ABCDEFGHIJKLMNOPQRSTUVW"},
                          // An OMM name is kept whole in the record and shown like a name line.
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWX"},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVW\xc3\x89XYZ", "ABCDEFGHIJKLMNOPQRSTUVW"}}) {
        std::array<char, kNameBytes> name{};
        std::copy_n(c.bytes, std::char_traits<char>::length(c.bytes), name.begin());
        EXPECT_EQ(SatelliteDisplayName(name), c.text);
    }
}

// The computation on the test set of the two-line format's illustration, near its epoch.
class ReportComputationTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        ASSERT_EQ(LoadElementText(session_.catalogue, Group(kIssName, kIssLine1, kIssLine2)), 1);
        inputs_.currentTime = EpochToJulianDate(8264.51782528) + 0.25;
    }

    ReportInputs inputs_;
};

TEST_F(ReportComputationTest, TheComparisonSwitchShowsTheFirstFamilyLessTheOther) {
    ElementSet working;
    inputs_.family = ModelFamily::sgp4;
    const ReportQuantities sgp4 = ComputeReportQuantities(session_.catalogue, inputs_, working, session_.observer);
    inputs_.family = ModelFamily::sgp8;
    const ReportQuantities sgp8 = ComputeReportQuantities(session_.catalogue, inputs_, working, session_.observer);
    inputs_.family = ModelFamily::sgp4;
    inputs_.modelComparison = true;
    const ReportQuantities difference =
        ComputeReportQuantities(session_.catalogue, inputs_, working, session_.observer);

    EXPECT_EQ(std::string(working.name.data()), "ISS (ZARYA)");
    EXPECT_DOUBLE_EQ(difference.satellite.elevation, sgp4.satellite.elevation - sgp8.satellite.elevation);
    EXPECT_DOUBLE_EQ(difference.satellite.azimuth, sgp4.satellite.azimuth - sgp8.satellite.azimuth);
    EXPECT_DOUBLE_EQ(difference.satellite.range, sgp4.satellite.range - sgp8.satellite.range);
    EXPECT_DOUBLE_EQ(difference.satellite.rangeRate, sgp4.satellite.rangeRate - sgp8.satellite.rangeRate);
    EXPECT_DOUBLE_EQ(difference.subPoint.latitude, sgp4.subPoint.latitude - sgp8.subPoint.latitude);
    EXPECT_DOUBLE_EQ(difference.subPoint.longitude, sgp4.subPoint.longitude - sgp8.subPoint.longitude);
    EXPECT_DOUBLE_EQ(difference.subPoint.altitude, sgp4.subPoint.altitude - sgp8.subPoint.altitude);
    EXPECT_DOUBLE_EQ(difference.speed, sgp4.speed - sgp8.speed);
    // The second computation's brightness and illumination stand.
    EXPECT_EQ(difference.magnitude, sgp8.magnitude);
    EXPECT_EQ(difference.visibility.eclipsed, sgp8.visibility.eclipsed);
    EXPECT_DOUBLE_EQ(difference.visibility.illuminated, sgp8.visibility.illuminated);
    // The two families agree to a few kilometres this close to the epoch.
    EXPECT_LT(std::abs(difference.satellite.range), 10.0);
    EXPECT_EQ(ReportStateLine(inputs_, difference), "SxP4-SxP8");
}

TEST_F(ReportComputationTest, TakesTheTestsFromTheCatalogueEntryAndTheNameFromTheWorkingSet) {
    ElementSet working;
    const ReportQuantities q = ComputeReportQuantities(session_.catalogue, inputs_, working, session_.observer);
    EXPECT_TRUE(q.passPossible);
    EXPECT_FALSE(q.geostationary);
    EXPECT_EQ(q.name, "ISS (ZARYA)");
    EXPECT_EQ(q.catalogueNumber, 25544);
    EXPECT_EQ(q.deep, 0);
    // 1440 / 15.72125391 rev/day is 91.5957 min; the front end's period comes from the recovered mean motion.
    EXPECT_NEAR(q.period, 91.5957, 0.1);
    EXPECT_NEAR(q.subPoint.altitude, 350.0, 50.0);
    EXPECT_NEAR(q.speed, 7.7, 0.1);
    // No flare geometry outside the Iridium mode.
    EXPECT_EQ(q.antenna, 0);
}

// A file that holds no element set leaves the empty entry: its page names it and shows no numbers
// of its zero elements (no age, catalogue number, position, model, period, Doppler or range).
TEST_F(ReportComputationTest, TheEmptyEntryShowsItsNameAndNoNumbers) {
    ASSERT_EQ(LoadElementText(session_.catalogue, "<html><body>Not found</body></html>\n"), 0);
    ElementSet working;
    inputs_.gpsTracking = false;
    const ReportPage page =
        Page(inputs_, ComputeReportQuantities(session_.catalogue, inputs_, working, session_.observer));
    const std::vector<std::string> texts = Texts(page);
    // Besides the observer's row and universal time, which hold no satellite's numbers.
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[0].substr(0, 5), "Obs. ");
    EXPECT_EQ(texts[4].substr(0, 4), "UTC ");
    EXPECT_EQ(texts[5].substr(0, 3), "JD ");
    EXPECT_EQ(texts[6], "No satellite ");
    EXPECT_EQ(texts[7], "Moon");
    EXPECT_EQ(texts[13].substr(0, 16), "Aver. calc. time");
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    }
}

// "AOS in 12:34", "LOS in 1:02:03": the seconds counted down, or nothing for another line.
std::optional<double> CountdownSeconds(const std::string& text, std::string_view prefix) {
    int first = 0;
    int second = 0;
    int third = 0;
    if (!text.starts_with(prefix)) {
        return std::nullopt;
    }
    const int read = std::sscanf(text.c_str() + prefix.size(), "%d:%d:%d", &first, &second, &third);
    if (read == 3) {
        return first * 3600.0 + second * 60.0 + third;
    }
    return read == 2 ? std::optional<double>(first * 60.0 + second) : std::nullopt;
}

// The window's report over the sample, the clock paused at instants after the current satellite's epoch.
class ReportCountdownTest : public MainWindowTest {
protected:
    ReportPage PageAt(JulianDate jd) {
        session_.tracking.timeMode = TimeMode::Paused;
        session_.tracking.pauseTime = jd;
        Tick();
        return views_.Report().Page(session_);
    }
};

TEST_F(ReportCountdownTest, CountsDownToThePassThePassSearchFinds) {
    StartWindow();
    OpenSample();
    Tick();
    const std::int32_t current = session_.tracking.currentSatellite;
    const JulianDate epoch = EpochToJulianDate(session_.catalogue.entries[static_cast<std::size_t>(current)].epoch);
    for (const double hours : {2.0, 7.5, 13.25}) {
        const JulianDate jd = std::round((epoch + hours / 24.0) * 86400.0) / 86400.0;
        const ReportPage page = PageAt(jd);
        ASSERT_EQ(session_.tracking.currentTime, jd);

        // The pass search over the day from the instant, run here on its own.
        PredictionRequest search;
        CalendarFromJulianDate(jd, search.start.year, search.start.month, search.start.day);
        TimeOfDayFromJulianDate(jd, search.start.hour, search.start.minute, search.start.second);
        search.hours = 24;
        std::vector<std::int32_t> selection(static_cast<std::size_t>(current) + 1, 0);
        selection.back() = 1;
        search.selection = selection;
        Observer site = session_.observer;
        const PredictionTable table = RunPrediction(session_.catalogue, search, site, {});
        ASSERT_FALSE(table.results.empty());
        const PassDetails pass =
            DescribeResult(session_.catalogue, table.results[0], {SpanOf(search), PredictionMode::passes}, site);
        ASSERT_EQ(pass.kind, DetailsKind::pass);

        std::optional<double> shown;
        for (const ReportLine& line : page.lines) {
            shown = shown ? shown : CountdownSeconds(line.text, pass.rise.time > jd ? "AOS in " : "LOS in ");
        }
        const double expected = ((pass.rise.time > jd ? pass.rise.time : pass.set.time) - jd) * 86400.0;
        ASSERT_TRUE(shown) << hours;
        EXPECT_NEAR(*shown, expected, 1.0) << hours;

        // Kept, and counted down by the clock.
        const ReportPage later = PageAt(jd + 10.0 / 86400.0);
        std::optional<double> laterShown;
        for (const ReportLine& line : later.lines) {
            laterShown =
                laterShown ? laterShown : CountdownSeconds(line.text, pass.rise.time > jd ? "AOS in " : "LOS in ");
        }
        ASSERT_TRUE(laterShown) << hours;
        EXPECT_EQ(*laterShown, *shown - 10.0) << hours;
    }
}

// Drawn with the views' fonts into the back buffer.
class ReportDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::StartHeadlessApplication());
        ASSERT_TRUE(platform::CreateBackBuffer({480, 640}));
        CreateViewFonts(fonts_);
    }
    void TearDown() override {
        platform::ReleaseFonts();
        platform::ReleaseBackBuffer();
        platform::InstallMessageBoxHandler(nullptr);
        platform::InstallFileOpenHandler(nullptr);
    }

    DrawingResources fonts_;
};

TEST_F(ReportDrawingTest, EachSchemePaintsItsBackgroundSeparatorsAndRowColours) {
    struct Case {
        std::int32_t scheme;
        platform::Rgb background;
        platform::Rgb satellite;  // rows 3 to 7
        platform::Rgb radio;      // rows 10 to 12
        platform::Rgb sun;        // row 13, right
    };
    for (const Case& c : {Case{0, {0, 0, 0}, {250, 250, 0}, {100, 150, 250}, {250, 250, 0}},
                          Case{1, {250, 250, 250}, {0, 0, 0}, {0, 0, 0}, {150, 100, 0}}}) {
        ReportInputs inputs = NoonInputs();
        inputs.colours = c.scheme;
        DrawReportPage(Page(inputs, NamedSatellite()), fonts_);
        EXPECT_EQ(platform::ReadPixel({2, 2}), c.background) << c.scheme;
        EXPECT_EQ(platform::ReadPixel({477, 637}), c.background) << c.scheme;
        for (const int y : {135, 345, 450}) {
            EXPECT_EQ(platform::ReadPixel({0, y}), (platform::Rgb{150, 150, 150})) << y;
            EXPECT_EQ(platform::ReadPixel({479, y}), (platform::Rgb{150, 150, 150})) << y;
            EXPECT_EQ(platform::ReadPixel({240, y + 1}), c.background) << y;
        }
        // The name (row 3, large font), the range (row 12), "Sun" (row 13, at the right edge).
        EXPECT_TRUE(BandHolds({0, 138, 200, 163}, c.satellite)) << c.scheme;
        EXPECT_TRUE(BandHolds({0, 413, 300, 433}, c.radio)) << c.scheme;
        EXPECT_TRUE(BandHolds({420, 463, 480, 483}, c.sun)) << c.scheme;
        // Nothing is written below the last row.
        for (int y = 570; y < 640; y += 3) {
            for (int x = 0; x < 480; x += 3) {
                ASSERT_EQ(platform::ReadPixel({x, y}), c.background) << x << "," << y;
            }
        }
    }
}

// The columns of the back buffer's band that differ from the background.
std::optional<std::pair<int, int>> InkColumns(int top, int bottom, platform::Rgb background) {
    std::optional<std::pair<int, int>> ink;
    for (int x = 0; x < 480; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (platform::ReadPixel({x, y}) != background) {
                ink = ink ? std::pair{ink->first, x} : std::pair{x, x};
                break;
            }
        }
    }
    return ink;
}

// The widest texts the rows can hold: each line drawn alone ends before its right-hand neighbour starts,
// stays off the page's edges and clear of the rows above and below.
TEST_F(ReportDrawingTest, TheWidestRowsNeitherOverlapNorAreCut) {
    ReportInputs inputs = NoonInputs();
    inputs.observer = {-89.9999 * kDegree, -179.9999 * kDegree, 8.848};
    inputs.passSearched = true;
    inputs.downlink = 10489.75;
    inputs.uplink = 2400.25;
    ReportQuantities q = NamedSatellite();
    q.shape = "Cylindrical shape l.=12.5m r.=2.5m";
    q.satellite.range = 40000.0;
    q.satellite.rangeRate = -3.0;
    q.satellite.elevation = -1.2;
    q.subPoint.latitude = -89.9999 * kDegree;
    q.subPoint.longitude = -179.9999 * kDegree;
    for (const char* countdown : {"none", "hours"}) {
        inputs.nextPass = std::string_view(countdown) == "hours"
                              ? std::optional<PassTimes>(PassTimes{inputs.currentTime + 0.9, inputs.currentTime + 0.91})
                              : std::nullopt;
        const ReportPage page = Page(inputs, q);
        const platform::Rgb background{0, 0, 0};
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const ReportLine& line = page.lines[i];
            const int height = line.font == ReportFont::large ? kLargeFont.height : kNormalFont.height;
            ReportPage alone = page;
            alone.lines = {line};
            alone.separators = {-10, -10, -10};
            DrawReportPage(alone, fonts_);
            const std::optional<std::pair<int, int>> ink = InkColumns(0, 640, background);
            ASSERT_TRUE(ink) << line.text;
            EXPECT_GT(ink->first, line.alignment == ReportAlignment::left ? -1 : 0) << line.text;
            EXPECT_LT(ink->second, line.alignment == ReportAlignment::right ? 480 : 479) << line.text;
            for (const ReportLine& other : page.lines) {
                const int otherHeight = other.font == ReportFont::large ? kLargeFont.height : kNormalFont.height;
                const bool sameRow = other.y == line.y;
                const bool rowsOverlap = other.y < line.y + height && line.y < other.y + otherHeight;
                EXPECT_TRUE(sameRow || !rowsOverlap) << line.text << " and " << other.text;
                if (sameRow && line.alignment == ReportAlignment::left && other.alignment == ReportAlignment::right) {
                    ReportPage right = page;
                    right.lines = {other};
                    right.separators = {-10, -10, -10};
                    DrawReportPage(right, fonts_);
                    const std::optional<std::pair<int, int>> otherInk = InkColumns(0, 640, background);
                    ASSERT_TRUE(otherInk) << other.text;
                    EXPECT_LT(ink->second + 8, otherInk->first) << line.text << " and " << other.text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumok::test
