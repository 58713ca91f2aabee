// Lumok's window on a desktop: any size, the picture enlarged and centred, taps mapped back to the
// views' pixels, full screen left as it was found, and the window's place kept between runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "app/session/settings_store.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/shell/main_window.h"
#include "app/views/view_resources.h"
#include "app_test_main_window_support.h"
#include "bitmap_difference.h"
#include "child_probe.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/main_window.h"
#include "platform/window/window_driver.h"
#include "sky/view_propagation.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using platform::Point;
using platform::Rgb;
using platform::Size;

constexpr Rgb kWhite{255, 255, 255};

// The desktop pixel nearest to where a back-buffer pixel's centre shows in a drawing area of that size.
Point OnScreen(Point pixel, Size area) {
    const double scale = std::max(1.0, std::min(area.width / 480.0, area.height / 640.0));
    const int left = static_cast<int>(std::floor((area.width - 480 * scale) / 2));
    const int top = static_cast<int>(std::floor((area.height - 640 * scale) / 2));
    return {left + static_cast<int>(std::lround((pixel.x + 0.5) * scale)),
            top + static_cast<int>(std::lround((pixel.y + 0.5) * scale))};
}

class WindowScalingTest : public MainWindowTest {};

// On a desktop of 1000 by 1000 pixels, so that the map's full screen is the window resized to that size.
TEST(WindowScalingOnASquareScreen, AResizedWindowShowsThePictureEnlargedAndCentredAndATapPicksTheSatellite) {
    EXPECT_EQ(RunProbeInChild("WindowScalingTest.DISABLED_OnASquareScreen", kTestScreenVariable, "1000x1000"), 0);
}

TEST_F(WindowScalingTest, DISABLED_OnASquareScreen) {
    StartWindow();
    platform::ResizeMainWindow({1000, 1000});
    platform::ProcessEvents();
    const Size area = platform::DrawingAreaSize();
    ASSERT_GT(area.height, 900);
    EXPECT_EQ(platform::MainWindowClientSize(), (Size{480, 640}));
    // The report's background fills the picture; white bands lie left and right of it.
    const Rgb background = PixelAt(5, 635);
    EXPECT_EQ(platform::ReadWindowPixel(OnScreen({5, 635}, area)), background);
    EXPECT_EQ(platform::ReadWindowPixel(OnScreen({474, 635}, area)), background);
    EXPECT_EQ(platform::ReadWindowPixel({OnScreen({0, 0}, area).x - 3, area.height / 2}), kWhite);
    EXPECT_EQ(platform::ReadWindowPixel({OnScreen({479, 0}, area).x + 3, area.height / 2}), kWhite);

    ASSERT_EQ(LoadElementText(session_.catalogue, kIssAndGeostationarySets), 2);
    std::ranges::fill(session_.catalogue.selected, 0);
    session_.catalogue.selected[kIss] = 1;
    session_.catalogue.selected[kGeostationary] = 1;
    session_.tracking.currentSatellite = kIss;
    const JulianDate jd = JulianDateFromCalendar(2026, 8, 28, 12, 0, 0);
    const std::optional<Pixel> placed = MapPixelOf(session_.catalogue, kGeostationary, jd);
    ASSERT_TRUE(placed);
    const Pixel pixel = *placed;
    ShowViewAt(kMapViewCommand, jd);
    platform::ProcessEvents();
    ASSERT_TRUE(platform::IsMainWindowFullScreen());
    const Size fullArea = platform::DrawingAreaSize();
    ASSERT_EQ(fullArea, (Size{1000, 1000}));
    // 1000 / 640 = 1.5625: the picture is 750 pixels wide, 125 pixels in from each side.
    EXPECT_EQ(platform::ReadWindowPixel({124, 500}), kWhite);
    EXPECT_EQ(platform::ReadWindowPixel({875, 500}), kWhite);
    const Point tap = OnScreen({pixel.x + 3, pixel.y - 3}, fullArea);
    platform::SendMouse(platform::StylusPhase::down, tap);
    EXPECT_EQ(session_.tracking.stylusPoint, (StylusPoint{pixel.x + 3, pixel.y - 3}));
    platform::UpdateMainWindowNow();
    EXPECT_EQ(session_.tracking.currentSatellite, kGeostationary);
    platform::SendMouse(platform::StylusPhase::up, tap);

    // Enter leaves the map for the report and the window comes back at the size it was given.
    platform::SendKeyDown(platform::Key::enter);
    platform::ProcessEvents();
    EXPECT_FALSE(platform::IsMainWindowFullScreen());
    EXPECT_EQ(platform::DrawingAreaSize(), area);
}

// The skins keep their enlargements for the display scale from one repaint to the next; when the scale
// changes they are enlarged again, so that the map at each scale of a 1, 2, 1.5, 2, 1 sequence is the one
// that skins drawn for the first time give, and at scale 1 the screen shows the back buffer itself.
TEST_F(WindowScalingTest, AChangeOfDisplayScaleEnlargesTheSkinsAgain) {
    StartWindow();
    ASSERT_EQ(LoadElementText(session_.catalogue, kIssAndGeostationarySets), 2);
    session_.catalogue.selected[kIss] = 1;
    session_.catalogue.selected[kGeostationary] = 1;
    session_.tracking.currentSatellite = kIss;
    ShowViewAt(kMapViewCommand, JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
    struct Scale {
        const char* name;
        double ratio;
    };
    for (const Scale scale : {Scale{"one", 1.0}, Scale{"twice", 2.0}, Scale{"one and a half", 1.5},
                              Scale{"twice again", 2.0}, Scale{"one again", 1.0}}) {
        SCOPED_TRACE(scale.name);
        const platform::Bitmap kept = platform::DrawingAreaPicture(scale.ratio);
        LoadViewResources(views_.Resources());
        const platform::Bitmap fresh = platform::DrawingAreaPicture(scale.ratio);
        ASSERT_EQ(kept.width, static_cast<int>(std::lround(480 * scale.ratio)));
        EXPECT_EQ(DifferingPixels(kept, fresh), 0);
        if (scale.ratio == 1.0) {
            for (const platform::Point pixel : {platform::Point{10, 10}, platform::Point{400, 600}}) {
                EXPECT_EQ(kept.At(pixel.x, pixel.y), PixelAt(pixel.x, pixel.y));
            }
        }
    }
}

TEST_F(WindowScalingTest, TheWindowComesBackWhereItWasLeftWhicheverWayItClosed) {
    struct Closing {
        const char* name;
        void (*close)();
        Size size;  // a size of its own, so that each run's place is told apart from the last one's
    };
    for (const Closing closing : {Closing{"Exit", [] { platform::TriggerMenuCommand(kExitCommand); }, {700, 900}},
                                  Closing{"ok", [] { platform::SendControlKey('q'); }, {720, 880}},
                                  Closing{"the desktop's close", [] { platform::SendCloseRequest(); }, {740, 860}}}) {
        SCOPED_TRACE(closing.name);
        StartWindow();
        platform::ResizeMainWindow(closing.size);
        platform::ProcessEvents();
        const std::optional<platform::WindowPlacement> left = platform::MainWindowPlacement();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->geometry.right - left->geometry.left, closing.size.width);
        closing.close();
        platform::ProcessEvents();
        ASSERT_FALSE(platform::MainWindowExists());
        EXPECT_EQ(LoadWindowPlacement(), left);

        StartWindow();
        EXPECT_EQ(platform::MainWindowPlacement(), left);
        platform::DestroyMainWindow();
        platform::ProcessEvents();
    }
}

}  // namespace
}  // namespace lumok::test
