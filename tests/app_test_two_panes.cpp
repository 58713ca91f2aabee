// A window wide enough for two views: the split at twice the design width and back, the focus by a tap, the
// view buttons and the keys acting on the focused pane, the swap rule, taps reaching the view under them, the
// stored pair and each view's state kept as it moves between panes. On a wide desktop, so that the view
// buttons' full screen stays split.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/session/pane_views.h"
#include "app/session/settings_store.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/shell/main_window.h"
#include "app/shell/tracking_cycle.h"
#include "app_test_main_window_support.h"
#include "child_probe.h"
#include "elements/element_loader.h"
#include "platform/window/main_window.h"
#include "platform/window/window_driver.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using platform::Key;
using platform::Pane;
using platform::Point;
using platform::Size;
using platform::StylusPhase;

constexpr const char* kWideScreen = "1920x1200";

// The rules on the pair alone: the start is the report on the left and the sky on the right, the focus left.
TEST(PaneViewRules, ChoosingTheOtherPanesViewSwapsAndAnyOtherReplacesTheFocusedOne) {
    struct Case {
        const char* name;
        Pane focus;
        ViewKind chosen;
        PaneViews expected;
    };
    for (const Case& c : {
             Case{"the other pane's view",
                  Pane::left,
                  ViewKind::SkyView,
                  {ViewKind::SkyView, ViewKind::ReportView, Pane::left}},
             Case{"a view in no pane",
                  Pane::right,
                  ViewKind::MapView,
                  {ViewKind::ReportView, ViewKind::MapView, Pane::right}},
             Case{"the focused pane's own view",
                  Pane::left,
                  ViewKind::ReportView,
                  {ViewKind::ReportView, ViewKind::SkyView, Pane::left}},
             Case{"the start-up view",
                  Pane::left,
                  ViewKind::StartUpView,
                  {ViewKind::ReportView, ViewKind::SkyView, Pane::left}},
         }) {
        PaneViews panes{.focus = c.focus};
        ChooseForFocusedPane(panes, c.chosen);
        EXPECT_EQ(panes, c.expected) << c.name;
    }
}

TEST(PaneViewRules, ATrackedViewTheOtherPaneShowsTakesTheFocusThere) {
    struct Case {
        const char* name;
        Pane focus;
        ViewKind tracked;
        PaneViews expected;
    };
    for (const Case& c : {
             Case{"the other pane's view",
                  Pane::right,
                  ViewKind::ReportView,
                  {ViewKind::ReportView, ViewKind::SkyView, Pane::left}},
             Case{"a view in no pane",
                  Pane::right,
                  ViewKind::GpsStatusView,
                  {ViewKind::ReportView, ViewKind::GpsStatusView, Pane::right}},
             Case{"the start-up view",
                  Pane::right,
                  ViewKind::StartUpView,
                  {ViewKind::ReportView, ViewKind::SkyView, Pane::right}},
         }) {
        PaneViews panes{.focus = c.focus};
        FollowTrackedView(panes, c.tracked);
        EXPECT_EQ(panes, c.expected) << c.name;
    }
}

// The desktop pixel under a pane's back-buffer pixel's centre in the drawing area.
Point OnScreen(Pane pane, Point pixel) {
    const Size area = platform::DrawingAreaSize();
    const double scale = std::max(1.0, std::min(area.width / 480.0, area.height / 640.0));
    const int panes = pane == Pane::whole ? 1 : 2;
    const int left = static_cast<int>(std::floor((area.width - panes * 480 * scale) / 2));
    const int top = static_cast<int>(std::floor((area.height - 640 * scale) / 2));
    const int across = pane == Pane::right ? pixel.x + 480 : pixel.x;
    return {left + static_cast<int>(std::floor((across + 0.5) * scale)),
            top + static_cast<int>(std::floor((pixel.y + 0.5) * scale))};
}

void Tap(Pane pane, Point pixel) {
    platform::SendMouse(StylusPhase::down, OnScreen(pane, pixel));
    platform::SendMouse(StylusPhase::up, OnScreen(pane, pixel));
}

bool FramedAt(Pane pane, Point pixel) { return platform::ReadWindowPixel(OnScreen(pane, pixel)) == kFocusFrameColour; }

class TwoPaneWindowTest : public MainWindowTest {
protected:
    // The window made wide enough for two panes at scale 1 before the first tick leaves the start-up view.
    void StartWide() {
        StartWindow();
        platform::ResizeDrawingArea({960, 640});
        platform::ProcessEvents();
        Tick();
    }
};

TEST_F(TwoPaneWindowTest, DISABLED_SplitsWhereTwoPicturesFitAtTheScaleOfOneAndJoinsBelowThat) {
    struct Case {
        Size area;
        bool split;
    };
    StartWide();
    for (const Case c :
         {Case{{959, 640}, false}, Case{{960, 640}, true}, Case{{960, 700}, false}, Case{{1439, 960}, false},
          Case{{1440, 960}, true}, Case{{1500, 700}, true}, Case{{1000, 1000}, false}}) {
        SCOPED_TRACE(testing::Message() << c.area.width << "x" << c.area.height);
        platform::ResizeDrawingArea(c.area);
        platform::ProcessEvents();
        ASSERT_EQ(platform::DrawingAreaSize(), c.area);
        EXPECT_EQ(platform::MainWindowShowsTwoPanes(), c.split);
        // The report stays the one view of a narrow window; the frame marks the focused pane of a split one.
        EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
        if (c.split) {
            EXPECT_TRUE(FramedAt(Pane::left, {0, 320}));
            EXPECT_FALSE(FramedAt(Pane::right, {0, 320}));
        } else {
            EXPECT_FALSE(FramedAt(Pane::whole, {0, 320}));
        }
    }
}

TEST_F(TwoPaneWindowTest, DISABLED_ATapFocusesItsPaneAndTheKeysActOnThatPanesView) {
    StartWide();
    EXPECT_EQ(session_.panes, PaneViews{});
    const TransformationMatrix& turn = views_.Sky().Turn().matrix;
    Tap(Pane::right, {240, 320});
    EXPECT_EQ(session_.panes.focus, Pane::right);
    EXPECT_EQ(session_.tracking.view, ViewKind::SkyView);
    EXPECT_TRUE(FramedAt(Pane::right, {0, 320}));
    EXPECT_FALSE(FramedAt(Pane::left, {0, 320}));
    platform::SendKeyDown(Key::left);
    platform::SendKeyUp(Key::left);
    EXPECT_DOUBLE_EQ(turn[0], 0.9986295347);

    Tap(Pane::left, {240, 320});
    EXPECT_EQ(session_.panes.focus, Pane::left);
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
    EXPECT_TRUE(FramedAt(Pane::left, {0, 320}));
    // The report has no turn: the sky's stays.
    platform::SendKeyDown(Key::left);
    platform::SendKeyUp(Key::left);
    EXPECT_DOUBLE_EQ(turn[0], 0.9986295347);
}

TEST_F(TwoPaneWindowTest, DISABLED_TheViewButtonsActOnTheFocusedPaneAndTheOtherPanesViewSwaps) {
    struct Step {
        const char* name;
        Pane tapped;
        int command;
        PaneViews expected;
    };
    StartWide();
    for (const Step& step : {
             Step{"the map on the right",
                  Pane::right,
                  kMapViewCommand,
                  {ViewKind::ReportView, ViewKind::MapView, Pane::right}},
             Step{"the earth on the left",
                  Pane::left,
                  kEarthViewCommand,
                  {ViewKind::EarthCentredView, ViewKind::MapView, Pane::left}},
             Step{"the right pane's map on the left",
                  Pane::left,
                  kMapViewCommand,
                  {ViewKind::MapView, ViewKind::EarthCentredView, Pane::left}},
             Step{"the left pane's map on the right",
                  Pane::right,
                  kMapViewCommand,
                  {ViewKind::EarthCentredView, ViewKind::MapView, Pane::right}},
             Step{"the GPS page on the right",
                  Pane::right,
                  kGpsViewCommand,
                  {ViewKind::EarthCentredView, ViewKind::GpsStatusView, Pane::right}},
         }) {
        SCOPED_TRACE(step.name);
        Tap(step.tapped, {240, 320});
        ASSERT_TRUE(platform::TriggerMenuCommand(step.command));
        platform::ProcessEvents();
        EXPECT_EQ(session_.panes, step.expected);
        EXPECT_EQ(session_.tracking.view, ViewInPane(session_.panes, Pane::whole));
        // Full screen takes the whole window, both panes with it.
        EXPECT_TRUE(platform::IsMainWindowFullScreen());
        EXPECT_TRUE(platform::MainWindowShowsTwoPanes());
    }
    // Enter returns the focused pane to the report.
    platform::SendKeyDown(Key::enter);
    EXPECT_EQ(session_.panes, (PaneViews{ViewKind::EarthCentredView, ViewKind::ReportView, Pane::right}));
}

TEST_F(TwoPaneWindowTest, DISABLED_ATapReachesTheViewUnderItAtScaleOneAndOneAndAHalf) {
    StartWide();
    ASSERT_EQ(LoadElementText(session_.catalogue, kIssAndGeostationarySets), 2);
    std::ranges::fill(session_.catalogue.selected, 0);
    session_.catalogue.selected[kIss] = 1;
    session_.catalogue.selected[kGeostationary] = 1;
    const JulianDate jd = JulianDateFromCalendar(2026, 8, 28, 12, 0, 0);
    const std::optional<Pixel> placed = MapPixelOf(session_.catalogue, kGeostationary, jd);
    ASSERT_TRUE(placed);
    const Point near{placed->x + 3, placed->y - 3};
    Tap(Pane::right, {240, 320});
    ShowViewAt(kMapViewCommand, jd);
    for (const Size area : {Size{960, 640}, Size{1440, 960}}) {
        SCOPED_TRACE(area.width);
        LeaveFullScreen();
        platform::ResizeDrawingArea(area);
        platform::ProcessEvents();
        ASSERT_EQ(platform::DrawingAreaSize(), area);
        ASSERT_TRUE(platform::MainWindowShowsTwoPanes());
        session_.tracking.currentSatellite = kIss;
        platform::UpdateMainWindowNow();
        // On the report, the place picks nothing; on the map beside it, the satellite there.
        Tap(Pane::left, near);
        EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
        EXPECT_EQ(session_.tracking.currentSatellite, kIss);
        platform::SendMouse(StylusPhase::down, OnScreen(Pane::right, near));
        EXPECT_EQ(session_.tracking.stylusPoint, (StylusPoint{near.x, near.y}));
        EXPECT_EQ(session_.tracking.view, ViewKind::MapView);
        EXPECT_EQ(session_.tracking.currentSatellite, kGeostationary);
        platform::SendMouse(StylusPhase::up, OnScreen(Pane::right, near));
    }
}

TEST_F(TwoPaneWindowTest, DISABLED_ThePairComesBackAtTheNextStart) {
    StartWide();
    ASSERT_TRUE(platform::TriggerMenuCommand(kMapViewCommand));
    Tap(Pane::right, {240, 320});
    ASSERT_TRUE(platform::TriggerMenuCommand(kEarthViewCommand));
    const PaneViews pair{ViewKind::MapView, ViewKind::EarthCentredView, Pane::right};
    ASSERT_EQ(session_.panes, pair);
    platform::SendCloseRequest();
    platform::ProcessEvents();
    ASSERT_FALSE(platform::MainWindowExists());

    session_.panes = {};
    StartWindow();
    EXPECT_EQ(session_.panes, (PaneViews{ViewKind::MapView, ViewKind::EarthCentredView, Pane::left}));
    ASSERT_TRUE(platform::MainWindowShowsTwoPanes());
    // The first tick leaves the start-up view for the focused pane's view, not the report.
    Tick();
    EXPECT_EQ(session_.tracking.view, ViewKind::MapView);
    EXPECT_EQ(session_.panes.left, ViewKind::MapView);
    EXPECT_EQ(session_.panes.right, ViewKind::EarthCentredView);
}

TEST_F(TwoPaneWindowTest, DISABLED_EachViewKeepsItsTurnAndZoomAsItMovesBetweenPanes) {
    StartWide();
    const TransformationMatrix& turn = views_.Sky().Turn().matrix;
    const TransformationMatrix& zoom = views_.EarthCentred().Transformation().matrix;
    Tap(Pane::right, {240, 320});
    platform::SendKeyDown(Key::left);
    platform::SendKeyUp(Key::left);
    ASSERT_DOUBLE_EQ(turn[0], 0.9986295347);

    // The sky moves to the left pane as it is; the earth, new in sight, starts afresh and is zoomed.
    Tap(Pane::left, {240, 320});
    ASSERT_TRUE(platform::TriggerMenuCommand(kSkyViewCommand));
    EXPECT_EQ(session_.panes, (PaneViews{ViewKind::SkyView, ViewKind::ReportView, Pane::left}));
    EXPECT_DOUBLE_EQ(turn[0], 0.9986295347);
    Tap(Pane::right, {240, 320});
    ASSERT_TRUE(platform::TriggerMenuCommand(kEarthViewCommand));
    platform::SendKeyDown(Key::left);
    platform::SendKeyUp(Key::left);
    const double zoomed = zoom[kViewScaleElement];
    ASSERT_NE(zoomed, kIdentityTransformation[kViewScaleElement]);

    // Swapped back by the earth's button on the left, with the ticks of both panes between.
    Tap(Pane::left, {240, 320});
    ASSERT_TRUE(platform::TriggerMenuCommand(kEarthViewCommand));
    Tick();
    Tick();
    EXPECT_EQ(session_.panes, (PaneViews{ViewKind::EarthCentredView, ViewKind::SkyView, Pane::left}));
    EXPECT_EQ(zoom[kViewScaleElement], zoomed);
    EXPECT_DOUBLE_EQ(turn[0], 0.9986295347);
    // The focused view's own button still shows it afresh.
    ASSERT_TRUE(platform::TriggerMenuCommand(kEarthViewCommand));
    EXPECT_EQ(zoom[kViewScaleElement], kIdentityTransformation[kViewScaleElement]);
}

// Each case above on a desktop wide enough for two panes in full screen.
class TwoPaneWindowOnAWideScreen : public testing::TestWithParam<const char*> {};

TEST_P(TwoPaneWindowOnAWideScreen, Passes) {
    EXPECT_EQ(
        RunProbeInChild(std::string("TwoPaneWindowTest.DISABLED_") + GetParam(), kTestScreenVariable, kWideScreen), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoPaneWindowOnAWideScreen,
                         testing::Values("SplitsWhereTwoPicturesFitAtTheScaleOfOneAndJoinsBelowThat",
                                         "ATapFocusesItsPaneAndTheKeysActOnThatPanesView",
                                         "TheViewButtonsActOnTheFocusedPaneAndTheOtherPanesViewSwaps",
                                         "ATapReachesTheViewUnderItAtScaleOneAndOneAndAHalf",
                                         "ThePairComesBackAtTheNextStart",
                                         "EachViewKeepsItsTurnAndZoomAsItMovesBetweenPanes"),
                         [](const testing::TestParamInfo<const char*>& tested) { return std::string(tested.param); });

}  // namespace
}  // namespace lumok::test
