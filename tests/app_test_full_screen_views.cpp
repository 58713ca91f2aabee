// The full-screen views' edges as a new user meets them: a visible way out in each exit corner, Escape as a
// way out, and texts that end inside the 480-pixel screen, left of the exit mark.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/views/exit_mark.h"
#include "app/views/map_view.h"
#include "app/views/view.h"
#include "app_test_main_window_support.h"
#include "elements/element_file.h"
#include "test_case_names.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using platform::Key;
using platform::Rect;
using platform::Rgb;

struct FullScreenCase {
    const char* what;
    int command;
    Rect mark;
};

void PrintTo(const FullScreenCase& c, std::ostream* out) { *out << c.what; }

const std::vector<FullScreenCase> kFullScreenViews{
    {"world map", kMapViewCommand, kMapExitMark},
    {"sky", kSkyViewCommand, kFullScreenExitMark},
    {"earth and orbit", kEarthViewCommand, kFullScreenExitMark},
    {"GPS", kGpsViewCommand, kFullScreenExitMark},
};

// 2026 December 18 (a two-digit day and month), 12:00 UT, with the sample loaded.
constexpr JulianDate kWideDate = 2461393.0;

class FullScreenTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        StartWindow();
        ASSERT_TRUE(ReadElementFile(session_.catalogue, SampleElementFile()));
    }
};

class FullScreenViewTest : public FullScreenTest, public testing::WithParamInterface<FullScreenCase> {
protected:
    void Show() { ShowViewAt(GetParam().command, kWideDate); }

    static platform::Point Centre(Rect box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

    void ExpectReport() {
        platform::ProcessEvents();
        EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
        EXPECT_TRUE(platform::IsMenuBarVisible());
        EXPECT_FALSE(platform::IsMainWindowFullScreen());
    }
};

// The mark is drawn whole, the white cross at its centre, and a tap on that centre leaves the view.
TEST_P(FullScreenViewTest, ShowsTheExitMarkWhereATapLeavesTheView) {
    Show();
    const Rect mark = GetParam().mark;
    EXPECT_EQ(PixelAt(mark.left, mark.top), kExitMarkSquareColour);
    EXPECT_EQ(PixelAt(mark.right - 1, mark.bottom - 1), kExitMarkSquareColour);
    const platform::Point centre = Centre(mark);
    EXPECT_EQ(PixelAt(centre.x, centre.y), kExitMarkCrossColour);
    ASSERT_TRUE(platform::IsMainWindowFullScreen());
    platform::SendMouse(platform::StylusPhase::down, centre);
    platform::SendMouse(platform::StylusPhase::up, centre);
    ExpectReport();
}

TEST_P(FullScreenViewTest, EscapeLeavesTheViewForTheReport) {
    Show();
    ASSERT_TRUE(platform::IsMainWindowFullScreen());
    platform::SendKeyDown(Key::escape);
    ExpectReport();
}

INSTANTIATE_TEST_SUITE_P(FullScreenViews, FullScreenViewTest, testing::ValuesIn(kFullScreenViews), CaseNameFromWhat());

// A text cut by the screen's edge leaves its pixels in the last columns; one that fits leaves the columns
// from the exit mark's left to the edge, outside the mark, in the background's colour.
struct EdgeCase {
    const char* what;
    int command;
    Rgb background;
    int bottom;  // the rows above it hold the texts
};

using TextsWithinTheScreenTest = FullScreenTest;

std::vector<std::string> TextPixelsAtTheRightEdge(const EdgeCase& c) {
    std::vector<std::string> found;
    for (int y = 0; y < c.bottom; ++y) {
        for (int x = kFullScreenExitMark.left - 2; x < 480; ++x) {
            const bool inMark = x >= kFullScreenExitMark.left && x < kFullScreenExitMark.right &&
                                y >= kFullScreenExitMark.top && y < kFullScreenExitMark.bottom;
            if (!inMark && PixelAt(x, y) != c.background) {
                found.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return found;
}

// The sky view's and the earth-centred view's date, and on the GPS page a three-dimensional fix far south and
// west with its altitude.
TEST_F(TextsWithinTheScreenTest, EndLeftOfTheExitMark) {
    GpsReading reading;
    reading.fixMode = 3;
    reading.year = 2026;
    reading.month = 12;
    reading.day = 18;
    reading.latitude = -33.8688;
    reading.longitude = -151.2093;
    reading.altitude = 110.0;
    reading.satellitesInView = 12;
    reading.satellitesInUse = 11;
    reading.speed = 123.45;
    reading.course = 359.9;
    SetGpsReading(reading);
    session_.gps.enabled = 1;
    for (const EdgeCase& c : {EdgeCase{"sky", kSkyViewCommand, {50, 0, 50}, 40},
                              EdgeCase{"earth and orbit", kEarthViewCommand, {0, 0, 0}, 40},
                              EdgeCase{"GPS", kGpsViewCommand, {0, 0, 0}, 510}}) {
        session_.tracking.view = ViewKind::ReportView;
        ShowViewAt(c.command, kWideDate);
        EXPECT_EQ(TextPixelsAtTheRightEdge(c), std::vector<std::string>{}) << c.what;
        platform::SendKeyDown(Key::enter);
    }
    session_.gps.enabled = 0;
    SetGpsReading(GpsReading{});
}

}  // namespace
}  // namespace lumok::test
