// The main window: its menu bar, screen modes, events and repaint, on Qt's off-screen platform.

#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "platform/window/window_driver.h"
#include "platform_test_window_support.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace lumok::platform {
namespace {

constexpr int kTrackingTimer = 1500;

// A menu bar of the application's shape, with some entries disabled so that disabled items and buttons are
// driven too.
MainWindowDescription MenuBarWithDisabledEntries() {
    MainWindowDescription description;
    description.menuBar = {
        {"File", -1, 40005, true, {{"Get Last", 40052, false}, {"Open", 40028, true}, {"Exit", 40010, true}}},
        {"Edit", -1, 40007, true, {{"Settings", 40013, false}, {"Tle info", 40033, true}}},
        {"Map", kWorldMapImage, 40026, false, {}},
        {"Sky", kSkyImage, 40027, true, {}},
        {"Earth", kEarthOrbitImage, 40035, true, {}},
        {"Time", kClockImage, 40050, true, {}},
        {"GPS", kGpsImage, 40054, true, {}},
        {"Help", -1, 40029, false, {{"About", 40032, true}, {"Help", 40036, true}}},
    };
    description.accelerators = {{'q', 1}};
    return description;
}

// Everything the window reports, in order.
struct Recorded {
    std::vector<std::string> events;
    std::vector<int> commands;
    std::vector<Point> points;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureHeadlessApplication();
        ASSERT_TRUE(CreateBackBuffer({480, 640}));
        events.timer = [this](int id) { recorded.events.push_back("timer " + std::to_string(id)); };
        events.paint = [this](Pane) { ++paints; };
        events.command = [this](int command) { recorded.commands.push_back(command); };
        events.keyDown = [this](Key key) { recorded.events.push_back("down " + Name(key)); };
        events.keyUp = [this](Key key) { recorded.events.push_back("up " + Name(key)); };
        events.stylusDown = [this](Pane, Point point) { Stylus("stylus down", point); };
        events.stylusMove = [this](Pane, Point point) { Stylus("stylus move", point); };
        events.stylusUp = [this](Pane, Point point) { Stylus("stylus up", point); };
        events.deactivate = [this] { recorded.events.push_back("deactivate"); };
        events.destroy = [this] { recorded.events.push_back("destroy"); };
    }
    void TearDown() override {
        DestroyMainWindow();
        ProcessEvents();
        ReleaseBackBuffer();
    }
    void Open() {
        ASSERT_TRUE(CreateMainWindow(events, MenuBarWithDisabledEntries()));
        ShowMainWindow();
        ProcessEvents();
    }
    static std::string Name(Key key) {
        switch (key) {
            case Key::up:
                return "Up";
            case Key::down:
                return "Down";
            case Key::left:
                return "Left";
            case Key::right:
                return "Right";
            case Key::enter:
                return "Enter";
            case Key::escape:
                return "Escape";
        }
        return "?";
    }
    void Stylus(const std::string& what, Point point) {
        recorded.events.push_back(what);
        recorded.points.push_back(point);
    }

    WindowEvents events;
    Recorded recorded;
    int paints = 0;
};

TEST_F(MainWindowTest, IsTitledLumokAndShowsTheDrawingAreaAboveTheMenuBar) {
    Open();
    EXPECT_TRUE(IsMainWindowVisible());
    EXPECT_EQ(MainWindowTitle(), "Lumok");
    EXPECT_TRUE(IsMenuBarVisible());
    EXPECT_FALSE(IsMainWindowFullScreen());
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
    EXPECT_GT(paints, 0);
}

TEST_F(MainWindowTest, MenuBarHoldsTheMenusAndButtonsInOrderAndSendsOnlyEnabledCommands) {
    Open();
    EXPECT_EQ(MenuBarLabels(), (std::vector<std::string>{"File", "Edit", "image 0", "image 1", "image 2", "image 3",
                                                         "image 4", "Help"}));
    struct Case {
        int command;
        std::optional<bool> enabled;
    };
    // 40032 sits in the disabled Help menu; 40005 only names the File menu and is sent by nothing.
    for (const Case& c : {Case{40028, true}, Case{40052, false}, Case{40026, false}, Case{40027, true},
                          Case{40032, false}, Case{40005, std::nullopt}}) {
        EXPECT_EQ(MenuCommandEnabled(c.command), c.enabled) << c.command;
        EXPECT_EQ(TriggerMenuCommand(c.command), c.enabled.value_or(false)) << c.command;
    }
    EXPECT_EQ(recorded.commands, (std::vector<int>{40028, 40027}));
}

TEST_F(MainWindowTest, FullScreenHidesTheMenuBarAndStandardBringsItBack) {
    Open();
    ASSERT_TRUE(SetScreenMode(ScreenMode::fullScreen));
    ProcessEvents();
    EXPECT_FALSE(IsMenuBarVisible());
    EXPECT_TRUE(IsMainWindowVisible());
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
    ASSERT_TRUE(SetScreenMode(ScreenMode::standard));
    ProcessEvents();
    EXPECT_TRUE(IsMenuBarVisible());
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
}

TEST_F(MainWindowTest, WithoutAWindowNothingHappensAndAnImageOutsideTheStripIsRefused) {
    EXPECT_FALSE(MainWindowExists());
    EXPECT_FALSE(SetScreenMode(ScreenMode::fullScreen));
    EXPECT_FALSE(StartTimer(kTrackingTimer, 1000));
    EXPECT_EQ(MainWindowClientSize(), (Size{0, 0}));
    InvalidateMainWindow();
    UpdateMainWindowNow();

    MainWindowDescription description = MenuBarWithDisabledEntries();
    description.menuBar[2].image = kToolBarImageCount;
    EXPECT_FALSE(CreateMainWindow(events, description));
    EXPECT_FALSE(MainWindowExists());
    Open();
    EXPECT_FALSE(CreateMainWindow(events, MenuBarWithDisabledEntries()));
}

TEST_F(MainWindowTest, KeysArriveAsKeyEventsAndControlQAsCommandOne) {
    Open();
    for (const Key key : {Key::up, Key::down, Key::left, Key::right, Key::enter, Key::escape}) {
        SendKeyDown(key);
    }
    SendKeyUp(Key::left);
    SendControlKey('q');
    SendControlKey('x');
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"down Up", "down Down", "down Left", "down Right",
                                                         "down Enter", "down Escape", "up Left"}));
    EXPECT_EQ(recorded.commands, (std::vector<int>{1}));
}

TEST_F(MainWindowTest, StylusArrivesFromMouseAndTouchInBackBufferPixels) {
    Open();
    SendMouse(StylusPhase::down, {235, 5});
    SendMouse(StylusPhase::move, {240, 8});
    SendMouse(StylusPhase::up, {241, 9});
    SendTouch(StylusPhase::down, {470, 630});
    SendTouch(StylusPhase::move, {471, 631});
    SendTouch(StylusPhase::up, {472, 632});
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"stylus down", "stylus move", "stylus up", "stylus down",
                                                         "stylus move", "stylus up"}));
    EXPECT_EQ(recorded.points, (std::vector<Point>{{235, 5}, {240, 8}, {241, 9}, {470, 630}, {471, 631}, {472, 632}}));
}

TEST_F(MainWindowTest, TimerTicksWithItsIdentifierUntilStopped) {
    Open();
    EXPECT_FALSE(FireTimer(kTrackingTimer));
    // A minute, so that however slow the machine, only timer 7 ticks by itself here.
    ASSERT_TRUE(StartTimer(kTrackingTimer, 60000));
    EXPECT_TRUE(FireTimer(kTrackingTimer));
    ASSERT_TRUE(StartTimer(7, 10));
    EXPECT_TRUE(ProcessEventsUntil([&] { return recorded.events.size() >= 2; }, 5000));
    EXPECT_EQ(recorded.events[0], "timer 1500");
    EXPECT_EQ(recorded.events[1], "timer 7");
    StopTimer(7);
    StopTimer(kTrackingTimer);
    EXPECT_FALSE(FireTimer(kTrackingTimer));
}

TEST_F(MainWindowTest, ATimerThatTicksOnlyWhenFiredWaitsForFireTimer) {
    Open();
    SetTimerTicks(TimerTicks::onlyWhenFired);
    ASSERT_TRUE(StartTimer(7, 1));
    SetTimerTicks(TimerTicks::onTheClock);  // for the timers started later
    EXPECT_FALSE(ProcessEventsUntil([&] { return !recorded.events.empty(); }, 50));
    EXPECT_TRUE(FireTimer(7));
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"timer 7"}));
    // Started again on the clock, it ticks by itself.
    ASSERT_TRUE(StartTimer(7, 1));
    EXPECT_TRUE(ProcessEventsUntil([&] { return recorded.events.size() >= 2; }, 5000));
    StopTimer(7);
    EXPECT_FALSE(FireTimer(7));
}

TEST_F(MainWindowTest, RepaintShowsWhatThePaintEventDrewIntoTheBackBuffer) {
    events.paint = [this](Pane) {
        ++paints;
        FillRectangle({0, 0, 480, 640}, {{0, 0, 100}});
        FillRectangle({10, 10, 11, 11}, {{250, 0, 0}});
    };
    Open();
    const int before = paints;
    InvalidateMainWindow();
    ProcessEvents();
    EXPECT_GT(paints, before);
    EXPECT_EQ(ReadWindowPixel({10, 10}), (Rgb{250, 0, 0}));
    EXPECT_EQ(ReadWindowPixel({11, 11}), (Rgb{0, 0, 100}));
    EXPECT_EQ(ReadWindowPixel({479, 639}), (Rgb{0, 0, 100}));
}

TEST_F(MainWindowTest, LossOfActivationIsReported) {
    Open();
    SendDeactivation();
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"deactivate"}));
}

TEST_F(MainWindowTest, CloseRequestGoesToTheApplicationWhichMayDestroyTheWindow) {
    int requests = 0;
    events.closeRequest = [&requests] { ++requests; };
    Open();
    SendCloseRequest();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(MainWindowExists());

    DestroyMainWindow();
    ProcessEvents();
    events.closeRequest = [this] {
        recorded.events.push_back("close");
        DestroyMainWindow();
    };
    recorded = {};
    Open();
    SendCloseRequest();
    ProcessEvents();
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"close", "destroy"}));
    EXPECT_FALSE(MainWindowExists());
}

TEST_F(MainWindowTest, WithoutACloseHandlerTheWindowIsDestroyed) {
    Open();
    SendCloseRequest();
    ProcessEvents();
    EXPECT_FALSE(MainWindowExists());
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"destroy"}));
}

TEST_F(MainWindowTest, DestroyingTheWindowInsideItsOwnEventsIsSafe) {
    events.command = [](int) { DestroyMainWindow(); };
    events.timer = [](int) { DestroyMainWindow(); };
    events.destroy = [this] {
        recorded.events.push_back("destroy");
        DestroyMainWindow();
    };
    Open();
    SendControlKey('q');
    ProcessEvents();
    EXPECT_FALSE(MainWindowExists());
    Open();
    ASSERT_TRUE(TriggerMenuCommand(40028));
    ProcessEvents();
    EXPECT_FALSE(MainWindowExists());
    Open();
    ASSERT_TRUE(StartTimer(kTrackingTimer, 1000));
    EXPECT_TRUE(FireTimer(kTrackingTimer));
    ProcessEvents();
    EXPECT_FALSE(MainWindowExists());
    EXPECT_FALSE(FireTimer(kTrackingTimer));
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"destroy", "destroy", "destroy"}));
}

TEST_F(MainWindowTest, MessageLoopRunsUntilQuitAndAnEarlierQuitEndsItAtOnce) {
    events.timer = [](int) { PostQuit(5); };
    Open();
    ASSERT_TRUE(StartTimer(kTrackingTimer, 10));
    EXPECT_EQ(RunMessageLoop(), 5);
    EXPECT_EQ(PostedQuitCode(), 5);
    PostQuit(0);
    EXPECT_EQ(RunMessageLoop(), 0);
}

TEST_F(MainWindowTest, ScreenshotIsWritten) {
    Open();
    const std::string path = ::testing::TempDir() + "lumok_window_" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(SaveBackBufferImage(path));
    EXPECT_EQ(std::remove(path.c_str()), 0);
}

// Numbers are read and written with a decimal point whatever the desktop's language: run in a child whose
// environment names a locale other than "C".
TEST(ApplicationLocale, KeepsTheCNumbersUnderAnotherLocale) {
    EXPECT_EQ(testing::RunProbeInChild("ApplicationLocaleProbe.DISABLED_InChild", "LC_ALL", "C.UTF-8"), 0);
}

TEST(ApplicationLocaleProbe, DISABLED_InChild) {
    testing::EnsureHeadlessApplication();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    char text[16] = {};
    std::snprintf(text, sizeof text, "%.2f", 145.8);
    EXPECT_STREQ(text, "145.80");
}

// On a screen no bigger than the back buffer, a handheld's: run in a child with such a screen.
TEST(MainWindowSmallScreen, StandardModeLeavesRoomForTheMenuBarAndFullScreenTakesTheWholeScreen) {
    EXPECT_EQ(testing::RunProbeInChild("MainWindowSmallScreenProbe.DISABLED_InChild", "LUMOK_TEST_SCREEN", "480x640"),
              0);
}

TEST(MainWindowSmallScreenProbe, DISABLED_InChild) {
    testing::EnsureHeadlessApplication();
    ASSERT_TRUE(CreateBackBuffer({480, 640}));
    ASSERT_TRUE(CreateMainWindow({}, MenuBarWithDisabledEntries()));
    ShowMainWindow();
    ProcessEvents();
    EXPECT_TRUE(IsMenuBarVisible());
    const Size standard = MainWindowClientSize();
    EXPECT_EQ(standard.width, 480);
    EXPECT_LT(standard.height, 640);
    EXPECT_GT(standard.height, 560);
    ASSERT_TRUE(SetScreenMode(ScreenMode::fullScreen));
    ProcessEvents();
    EXPECT_TRUE(IsMainWindowFullScreen());
    EXPECT_FALSE(IsMenuBarVisible());
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
    ASSERT_TRUE(SetScreenMode(ScreenMode::standard));
    ProcessEvents();
    EXPECT_FALSE(IsMainWindowFullScreen());
    EXPECT_EQ(MainWindowClientSize(), standard);
    DestroyMainWindow();
}

}  // namespace
}  // namespace lumok::platform
