// The GPS status page: its lines for the states of the reader and the fix, and its gauges and signal
// bars in the real window's back buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/views/gps_status_page.h"
#include "app/views/gps_status_view.h"
#include "app_test_main_window_support.h"
#include "test_case_names.h"

namespace lumok::test {
namespace {

using platform::Rgb;

constexpr Rgb kCellOn{0, 0, 180};
constexpr Rgb kCellOff{100, 100, 250};

std::vector<std::string> Texts(const GpsStatusPage& page) {
    std::vector<std::string> texts;
    for (const GpsPageItem& item : page.items) {
        if (item.kind == GpsPageItem::Kind::text) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

// The text whose box starts at this top, or nothing.
std::optional<std::string> TextAt(const GpsStatusPage& page, int top) {
    // The left edge of 10 picks the page's main lines; a text elsewhere that starts at the same
    // height is passed over. The first match wins, and no match gives std::nullopt, which fails a
    // comparison with any string.
    for (const GpsPageItem& item : page.items) {
        if (item.kind == GpsPageItem::Kind::text && item.box.top == top && item.box.left == 10) {
            return item.text;
        }
    }
    return std::nullopt;
}

// Fills in the same values whatever the fix mode, so differences between pages built from it come
// from the mode. The satellite slots are left empty, and tests that need signal bars fill them in.
GpsReading FixReading(std::int32_t fixMode) {
    GpsReading reading;
    reading.fixMode = fixMode;
    reading.year = 2026;
    reading.month = 8;
    reading.day = 29;
    reading.utcHour = 12;
    reading.utcMinute = 5;
    reading.utcSecond = 7;
    reading.utcHundredths = 30;
    reading.latitude = 50.5;
    reading.longitude = 19.25;
    reading.altitude = 301.5;
    reading.satellitesInView = 9;
    reading.satellitesInUse = 6;
    reading.hdop = 1.2;
    reading.vdop = 2.0;
    reading.pdop = 2.3;
    reading.speed = 3.5;
    reading.course = 45.0;
    reading.geoidSeparation = 40.1;
    return reading;
}

struct PageCase {
    const char* what;
    bool enabled;
    std::int32_t fixMode;
    std::vector<std::string> expected;  // every text of the page, in order, before the columns
};

void PrintTo(const PageCase& page, std::ostream* out) { *out << page.what; }

class GpsStatusLines : public testing::TestWithParam<PageCase> {};

TEST_P(GpsStatusLines, FollowTheReaderAndTheFix) {
    const PageCase& c = GetParam();
    // A static object outlives one case, so it is cleared before each use; otherwise samples of an
    // earlier case would count. The inputs hold a pointer to it, not a copy.
    static PositionAverage average;
    average = PositionAverage{};
    GpsStatusInputs inputs;
    inputs.reading = FixReading(c.fixMode);
    inputs.readerEnabled = c.enabled;
    inputs.average = &average;
    // Two seconds later than the reading's 12:05:07, so a line that took its time from the wrong
    // clock would fail.
    inputs.deviceUniversalTime = {2026, 8, 29, 12, 5, 9, 0};
    std::vector<std::string> texts = Texts(BuildGpsStatusPage(inputs));
    // The columns' texts follow; with an empty reading every slot shows "--".
    const std::size_t columns = c.enabled ? kGpsSlotCount : 0;
    // The size is checked before the list is cut, because resize on a shorter list would add empty
    // strings. The slot columns depend on the reader being on, not on a fix, so "no sentence yet"
    // has its two lines plus kGpsSlotCount texts.
    ASSERT_EQ(texts.size(), c.expected.size() + columns);
    texts.resize(c.expected.size());
    EXPECT_EQ(texts, c.expected);
}

// Mode 0 reads as not activated even with the reader on. Mode 1 shows dashes although the reading
// carries numbers. Modes 2 and 3 differ in the mode line and the altitude. The average holds no
// samples, so its lines and the error line keep their dashes in both.
INSTANTIATE_TEST_SUITE_P(
    GpsStatusPage, GpsStatusLines,
    testing::Values(
        PageCase{"reader off", false, 3, {"SYS time UTC 2026-8-29  12:05:09", "GPS not activated.   "}},
        PageCase{"no sentence yet", true, 0, {"SYS time UTC 2026-8-29  12:05:09", "GPS not activated.   "}},
        PageCase{"no fix: the dash forms",
                 true,
                 1,
                 {"SYS time UTC 2026-8-29  12:05:09", "GPS time UTC 2026-8-29  12:05:07 (30)", "Position not known.",
                  "Sat. in view: --,   sat. in use: --", "Position:", "lat(N):--°,   lon(E):--°", "Altitude: --m",
                  "nr measurements:-- ", "average lat(N):--° ", "average lon(E):--° ", "error lat --m error lon --m  ",
                  "average alt:--m", "HDOP: --m", "VDOP: --m", "PDOP: --m", "Speed: --km/h", "SGP89 difference: --m"}},
        PageCase{"three-dimensional fix without samples",
                 true,
                 3,
                 {"SYS time UTC 2026-8-29  12:05:09", "GPS time UTC 2026-8-29  12:05:07 (30)", "3D mode",
                  "Sat. in view:9,   sat. in use: 6", "Position:", "lat(N): 50.50000°     lon(E): 19.25000°",
                  "Altitude: 301.5m", "number of reads: 0", "average lat(N):--° ", "average lon(E):--° ",
                  "error lat --m error lon --m  ", "average alt:--m", "HDOP: 1.2m", "VDOP: 2.0m", "PDOP: 2.3m ",
                  "Speed: 3.50km/h  Azimuth:45.0°", "SGP89 difference 40.1m     station 0"}},
        PageCase{"two-dimensional fix: no altitude of its own",
                 true,
                 2,
                 {"SYS time UTC 2026-8-29  12:05:09", "GPS time UTC 2026-8-29  12:05:07 (30)", "2D mode",
                  "Sat. in view:9,   sat. in use: 6", "Position:", "lat(N): 50.50000°     lon(E): 19.25000°",
                  "Altitude: --m", "number of reads: 0", "average lat(N):--° ", "average lon(E):--° ",
                  "error lat --m error lon --m  ", "average alt:--m", "HDOP: 1.2m", "VDOP: 2.0m", "PDOP: 2.3m ",
                  "Speed: 3.50km/h  Azimuth:45.0°", "SGP89 difference 40.1m     station 0"}}),
    CaseNameFromWhat());

struct AverageCase {
    const char* what;
    std::int32_t count;
    std::string latitude;  // line 7
    std::string altitude;  // line 10
};

void PrintTo(const AverageCase& average, std::ostream* out) { *out << average.what; }

class GpsStatusAverages : public testing::TestWithParam<AverageCase> {};

// Samples of 50 +- 0.0001 degrees latitude, 20 degrees longitude and 300 +- 2 m: the spreads are the
// root mean squared deviations, the altitude's over one sample less.
TEST_P(GpsStatusAverages, DivideOnlyByCountsAboveZero) {
    const AverageCase& c = GetParam();
    static PositionAverage average;
    average = PositionAverage{};
    average.count = c.count;
    average.latitudeSum = 50.0 * c.count;
    average.longitudeSum = 20.0 * c.count;
    average.altitudeSum = 300.0 * c.count;
    // Scaled by the count, so the spread is the same for one sample and for four: the root of 1e-8
    // * 4 / 4 is 0.0001.
    average.latitudeSquaredDeviations = 1e-8 * c.count;
    average.longitudeSquaredDeviations = 0.0;
    // The divisor is one less than the count: for four samples 4 * 3 / 3 gives 4, whose root is
    // the expected 2.000. For one sample the divisor would be 0, so the page shows dashes.
    // std::max keeps the value from becoming -4 with no sample.
    average.altitudeSquaredDeviations = 4.0 * std::max(0, c.count - 1);
    GpsStatusInputs inputs;
    inputs.reading = FixReading(3);
    inputs.readerEnabled = true;
    inputs.average = &average;
    const GpsStatusPage page = BuildGpsStatusPage(inputs);
    EXPECT_EQ(TextAt(page, 231), c.latitude);
    EXPECT_EQ(TextAt(page, 306), c.altitude);
}

INSTANTIATE_TEST_SUITE_P(GpsStatusPage, GpsStatusAverages,
                         testing::Values(AverageCase{"no sample", 0, "average lat(N):--° ", "average alt:--m"},
                                         AverageCase{"one sample", 1, "average lat(N): 50.0000000° ±0.0001000",
                                                     "average alt:--m"},
                                         AverageCase{"four samples", 4, "average lat(N): 50.0000000° ±0.0001000",
                                                     "average alt: 300.000m ±2.000"}),
                         CaseNameFromWhat());

// The errors are great-circle distances on the equatorial sphere (6378.135 km): 0.0001 degree of
// latitude is 11.1318 m; 0.0002 degree of longitude at 50 degrees latitude 14.3107 m.
TEST(GpsStatusPage, TheErrorLineGivesTheSpreadsInMetres) {
    static PositionAverage average;
    average = PositionAverage{};
    // With two samples the means are 100 / 2 = 50 and 40 / 2 = 20 degrees, and the spreads are the
    // roots of 1e-8 and 4e-8, that is 0.0001 and 0.0002 degrees.
    average.count = 2;
    average.latitudeSum = 100.0;
    average.longitudeSum = 40.0;
    average.latitudeSquaredDeviations = 2e-8;
    average.longitudeSquaredDeviations = 8e-8;
    GpsStatusInputs inputs;
    inputs.reading = FixReading(3);
    inputs.readerEnabled = true;
    inputs.average = &average;
    const std::optional<std::string> line = TextAt(BuildGpsStatusPage(inputs), 281);
    ASSERT_TRUE(line);
    double latitudeError = 0.0;
    double longitudeError = 0.0;
    // Dashes in place of a number stop the conversion, so the count of 2 also shows that both
    // errors were given as numbers.
    ASSERT_EQ(std::sscanf(line->c_str(), "error lat %lfm error lon %lfm", &latitudeError, &longitudeError), 2);
    const double metresPerDegree = 6378135.0 * 3.141592653589793 / 180.0;
    EXPECT_NEAR(latitudeError, 0.0001 * metresPerDegree, 1e-4);
    EXPECT_NEAR(longitudeError, 0.0002 * metresPerDegree * std::cos(50.0 * 3.141592653589793 / 180.0), 1e-4);
}

// At 0.0 not even the first cell lights, so a zero value gives an unlit gauge. The view test below
// expects the same four cells from the hdop of 1.2 in FixReading.
TEST(GpsStatusPage, AnHdopOf1Point2LightsTheFirstFourCells) {
    for (int cell = 0; cell < 20; ++cell) {
        EXPECT_EQ(GaugeCellOn(1.2, cell), cell <= 3) << cell;
    }
    EXPECT_FALSE(GaugeCellOn(0.0, 0));
}

class GpsStatusViewTest : public MainWindowTest {
protected:
    // An unreadable pixel becomes a colour that no check expects, so it fails even where black is
    // expected.
    static Rgb Pixel(int x, int y) { return platform::ReadPixel({x, y}).value_or(Rgb{1, 2, 3}); }

    // SetGpsReading takes no session, so a reading set by a test could outlast its fixture; it is
    // cleared here, before the base fixture closes down.
    void TearDown() override {
        session_.gps.enabled = 0;
        SetGpsReading(GpsReading{});
        MainWindowTest::TearDown();
    }
};

// The HDOP gauge in the back buffer, and the columns: a used satellite's bar in the "on" colour, an
// unused one's in the "off" colour, an empty slot without a bar.
TEST_F(GpsStatusViewTest, DrawsTheGaugesAndTheSignalBars) {
    StartWindow();
    GpsReading reading = FixReading(3);
    reading.prn[0] = 5;
    reading.snr[0] = 40;
    reading.prn[1] = 7;
    reading.snr[1] = 30;
    reading.prn[3] = 9;  // no signal
    // Satellite 5 stands at position 4 of the used list but sits in slot 0: the match goes by
    // number, not by position. Satellite 7 is not in the list and gets the "off" bar.
    reading.satellitesUsed[4] = 5;
    SetGpsReading(reading);
    session_.gps.enabled = 1;
    ExecuteCommand(session_, views_, kGpsViewCommand);
    DrawGpsStatus(session_, views_.Resources().fonts);
    for (int cell = 0; cell < 20; ++cell) {
        // Cells are 10 pixels apart from x = 123: cell 3 is read at 153 and still lit, cell 4 at
        // 163 is not.
        EXPECT_EQ(Pixel(123 + 10 * cell, 365), cell <= 3 ? kCellOn : kCellOff) << cell;
    }
    EXPECT_EQ(Pixel(20, 595), kCellOn);              // slot 0, used
    EXPECT_EQ(Pixel(50, 595), kCellOff);             // slot 1, not used
    EXPECT_EQ(Pixel(80, 595), (Rgb{0, 0, 0}));       // slot 2, empty
    EXPECT_EQ(Pixel(140, 595), (Rgb{0, 0, 0}));      // slot 3, no signal
    EXPECT_EQ(Pixel(9, 560), (Rgb{255, 255, 255}));  // the column's frame
    EXPECT_EQ(Pixel(20, 545), (Rgb{0, 0, 0}));       // above the bar
}

// NMEA 4.10 numbers each system's satellites from 1: GPS 5 and NavIC 5 are two satellites, and only the one
// in its own system's used list has the "on" bar.
TEST_F(GpsStatusViewTest, TheUsedMarkMatchesTheSystemAndTheNumber) {
    StartWindow();
    GpsReading reading = FixReading(3);
    reading.prn[0] = 5;
    reading.snr[0] = 40;
    reading.slotSystem[0] = GnssSystem::gps;
    reading.prn[1] = 5;
    reading.snr[1] = 30;
    reading.slotSystem[1] = GnssSystem::navic;
    reading.satellitesUsed[0] = 5;
    // The used list names NavIC 5 alone. A match by number only would light slot 0 as well, and a
    // match by list position would light slot 0 instead of slot 1.
    reading.usedSystem[0] = GnssSystem::navic;
    SetGpsReading(reading);
    session_.gps.enabled = 1;
    ExecuteCommand(session_, views_, kGpsViewCommand);
    DrawGpsStatus(session_, views_.Resources().fonts);
    EXPECT_EQ(Pixel(20, 595), kCellOff);  // GPS 5
    EXPECT_EQ(Pixel(50, 595), kCellOn);   // NavIC 5
}

TEST_F(GpsStatusViewTest, WithoutTheReaderOnlyTheClockAndTheNoticeAreDrawn) {
    StartWindow();
    // The reading holds a full three-dimensional fix, so what is missing from the drawing is
    // missing because the reader is off.
    SetGpsReading(FixReading(3));
    session_.gps.enabled = 0;
    DrawGpsStatus(session_, views_.Resources().fonts);
    EXPECT_EQ(Pixel(9, 560), (Rgb{0, 0, 0}));    // no columns
    EXPECT_EQ(Pixel(123, 365), (Rgb{0, 0, 0}));  // no gauge
}

}  // namespace
}  // namespace lumok::test
