// The main window as the program runs it, headless: creation, commands, keys, stylus and the ways out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/settings_store.h"
#include "app/shell/commands.h"
#include "app_test_main_window_support.h"
#include "elements/element_info.h"
#include "platform/window/single_instance.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Drives the main window without a display: a test starts the window, sends menu commands, keys,
// mouse or touch input through the platform layer, and checks what the handlers did. The results
// are read from the session and views that the tests share with the window, from recorded message
// boxes and from window pixels. State that the start should meet, such as a stored file or a
// damaged store, has to be prepared before StartWindow. The last test also spawns the built
// program as a second process, whose environment is assembled from this process's own.
extern char** environ;

namespace lumok::test {
namespace {

using platform::Key;
using platform::StylusPhase;
using testing::ElementsAre;

// googletest runs the tear-down of a global environment once, after the last test, so the
// application object outlives the single windows that the tests create and close.
class EndApplicationAtExit final : public testing::Environment {
public:
    void TearDown() override { platform::EndApplication(); }
};

// The initialiser registers the environment before main runs, which is early enough for the test
// run. googletest takes ownership of the object, so nothing deletes it here, and the variable
// exists only to make the call happen.
[[maybe_unused]] testing::Environment* const kEndApplication =
    testing::AddGlobalTestEnvironment(new EndApplicationAtExit);

TEST_F(MainWindowTest, AFirstStartWithAFreshStoreShowsTheEmptyEntryWithTheDefaults) {
    // Nothing was stored beforehand, so every value checked below comes from the creation sequence
    // itself.
    StartWindow();

    EXPECT_EQ(platform::MainWindowTitle(), "Lumok");
    EXPECT_TRUE(platform::IsMainWindowVisible());
    EXPECT_TRUE(platform::IsMenuBarVisible());
    EXPECT_THAT(platform::MenuBarLabels(),
                ElementsAre("File", "Edit", "image 0", "image 1", "image 2", "image 3", "image 4", "Help"));
    // No "Last_Open" yet: the reopening fails once, and the empty entry stays.
    ASSERT_EQ(startMessages_.size(), 1u);
    EXPECT_EQ(startMessages_[0].text, "I can't open the file!");
    EXPECT_EQ(startMessages_[0].icon, platform::MessageIcon::error);
    // The catalogue is not empty without a file: it holds one selected placeholder entry, so the
    // current satellite 0 is a valid index.
    EXPECT_EQ(session_.catalogue.count, 1);
    // The blank at the end belongs to the stored name, and the comparison is exact.
    EXPECT_STREQ(session_.catalogue.entries[0].name.data(), "No satellite ");
    EXPECT_EQ(session_.catalogue.selected[0], 1);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    EXPECT_EQ(session_.tracking.view, ViewKind::StartUpView);
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::RealTime);

    EXPECT_EQ(session_.settings.starsMag, 5);
    EXPECT_EQ(session_.settings.satPredictMag, 20);
    EXPECT_EQ(session_.settings.gpsPort, 1);
    EXPECT_FALSE(session_.settings.iridiumFlares);
    EXPECT_DOUBLE_EQ(session_.settings.downlink, 130.0);
    EXPECT_DOUBLE_EQ(session_.settings.uplink, 138.0);
    EXPECT_DOUBLE_EQ(session_.observer.latitude, 0.8862153623096488);
    EXPECT_DOUBLE_EQ(session_.observer.longitude, 0.3339408271010831);
    EXPECT_DOUBLE_EQ(session_.observer.altitude, 0.03);
    // The offset is a fraction of a day: two hours are 2 / 24 = 0.0833.
    EXPECT_NEAR(session_.tracking.localOffset, 2.0 / 24.0, 1e-9);
    // COM1 leads nowhere, so the start-up port test switched tracking off.
    EXPECT_EQ(session_.gps.gpsTracking, 0);
    // The key now exists, holding nothing.
    EXPECT_EQ(LoadSettings(session_), 0);

    // Until the first tick the back buffer stays black; the tick brings the report.
    EXPECT_EQ(platform::ReadWindowPixel({240, 300}), (platform::Rgb{0, 0, 0}));
    // The start leaves the start-up view in place; this tick switches it to the report and takes
    // over the clock's time, so the report's pixels can be checked only after it.
    Tick();
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
    EXPECT_DOUBLE_EQ(session_.tracking.currentTime, JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
    // Row 1's label "Local time" in the dark scheme's grey; the empty entry's name in row 3 in
    // yellow, and no numbers of its zero elements: no model line in row 8.
    EXPECT_TRUE(BandHolds({0, 47, 240, 72}, {200, 200, 200}));
    EXPECT_TRUE(BandHolds({0, 138, 240, 163}, {250, 250, 0}));
    // A missing colour is as much a result as a present one: the placeholder has no orbit to name,
    // so this band must stay free of the model line's green.
    EXPECT_FALSE(BandHolds({0, 281, 240, 301}, {0, 250, 0}));
    EXPECT_EQ(platform::ReadWindowPixel({240, 135}), (platform::Rgb{150, 150, 150}));
}

// A store that is not a database any more: the start keeps it under a new name and says so, once,
// before the reopening's failure (its "Last_Open" went with the old store).
TEST_F(MainWindowTest, AStartWithADamagedStoreSaysThatItStartsWithDefaults) {
    const fs::path store = directory_ / "config" / "registry.sqlite3";
    // An SQLite file begins with a fixed header text, so 4096 zero bytes cannot pass for a
    // database. The file has to be in place before the window starts.
    Write(store, std::string(4096, '\0') + "damaged");
    StartWindow();
    ASSERT_EQ(startMessages_.size(), 2u);
    const std::string& said = startMessages_[0].text;
    // The name continues after this prefix with a part that is not fixed, so the test checks the
    // beginning and the end of the sentence and leaves out what lies between.
    EXPECT_TRUE(said.starts_with("The settings could not be read. The damaged file was kept as " + store.string() +
                                 ".damaged-"))
        << said;
    EXPECT_TRUE(said.ends_with(". Lumok starts with default settings.")) << said;
    EXPECT_EQ(startMessages_[1].text, "I can't open the file!");
    // Comparing the whole structure also catches a single field that was taken over from the
    // damaged store.
    EXPECT_EQ(session_.settings, Settings{});
}

// Whatever the program's state held before, the creation sequence starts from its own defaults.
TEST_F(MainWindowTest, TheCreationSequenceSetsItsDefaultsOverWhatWasThere) {
    // Each value set from here on differs from the default expected after the start, so an
    // assignment dropped from the creation sequence shows up as a failed check.
    session_.tracking.iridiumMode = true;
    session_.tracking.timeMode = TimeMode::Speed60;
    session_.tracking.view = ViewKind::SkyView;
    // Only a change of this value matters, not its size, so it is remembered here and compared for
    // inequality after the start.
    const std::uint32_t pickResets = session_.tracking.pickResets;
    // This leaves the view in the middle of a stylus hold, the state that the last check of the
    // test expects to be gone once the view is shown.
    views_.EarthCentred().StylusDown(session_, {100, 100});
    session_.catalogue.count = 9;
    session_.catalogue.selected[0] = 0;
    session_.settings.iridiumFlares = true;
    session_.settings.starsMag = 2;
    session_.settings.satPredictMag = 7;
    session_.settings.predictVisibleOnly = true;
    session_.settings.swapNorthSouth = true;
    session_.settings.modelFamily = ModelFamily::sgp8;
    session_.settings.applyRefraction = true;
    session_.settings.gpsPort = 4;
    session_.settings.downlink = 1.0;
    session_.settings.uplink = 2.0;
    session_.observer.latitude = 0.1;
    session_.observer.longitude = 0.2;
    session_.observer.altitude = 1.0;

    StartWindow();

    EXPECT_FALSE(session_.tracking.iridiumMode);
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::RealTime);
    EXPECT_EQ(session_.tracking.view, ViewKind::StartUpView);
    EXPECT_NE(session_.tracking.pickResets, pickResets);
    EXPECT_EQ(session_.catalogue.count, 1);
    EXPECT_EQ(session_.catalogue.selected[0], 1);
    EXPECT_FALSE(session_.settings.iridiumFlares);
    EXPECT_EQ(session_.settings.starsMag, 5);
    EXPECT_EQ(session_.settings.satPredictMag, 20);
    EXPECT_FALSE(session_.settings.predictVisibleOnly);
    EXPECT_FALSE(session_.settings.swapNorthSouth);
    EXPECT_EQ(session_.settings.modelFamily, ModelFamily::sgp4);
    EXPECT_FALSE(session_.settings.applyRefraction);
    EXPECT_EQ(session_.settings.gpsPort, 1);
    EXPECT_DOUBLE_EQ(session_.settings.downlink, 130.0);
    EXPECT_DOUBLE_EQ(session_.settings.uplink, 138.0);
    EXPECT_DOUBLE_EQ(session_.observer.latitude, 0.8862153623096488);
    EXPECT_DOUBLE_EQ(session_.observer.longitude, 0.3339408271010831);
    EXPECT_DOUBLE_EQ(session_.observer.altitude, 0.03);
    // The earth-centred view's hold is its own; it is released whenever the view is shown.
    ExecuteCommand(session_, views_, kEarthViewCommand);
    EXPECT_EQ(views_.EarthCentred().Picture(), ScenePicture::full);
}

// The open dialog, closed before the first tick, leaves the report, drawn at the device clock's time.
TEST_F(MainWindowTest, AReportBeforeTheFirstTickShowsTheDeviceClocksTime) {
    StartWindow();
    // No tick has run yet, so the report and its time must come from the opening itself.
    OpenSample();
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
    // Julian days change at noon, so 12:00 on August 28 is the whole number 2461281, which the
    // page prints as 2461281.000000.
    EXPECT_DOUBLE_EQ(session_.tracking.currentTime, JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
    const ReportPage page = views_.Report().Page(session_);
    EXPECT_TRUE(FindLine(page, "JD 2461281.000000").has_value());
    EXPECT_FALSE(FindLine(page, "Satellite decayed.").has_value());
}

// The last row's mean takes this repaint's propagation time only while it is shown.
TEST_F(MainWindowTest, TheReportSamplesThePropagationTimeOnlyWhileGpsTrackingIsOff) {
    StartWindow();
    OpenSample();
    Tick();
    for (const std::int32_t tracking : {1, 0}) {
        session_.gps.gpsTracking = tracking;
        // The count has to be read before the page is built, because building the page is what
        // adds the sample: with tracking off it rises by exactly one for each call of Page.
        const std::int32_t before = views_.Report().CalcTime().count;
        const ReportPage page = views_.Report().Page(session_);
        EXPECT_EQ(views_.Report().CalcTime().count, tracking == 1 ? before : before + 1) << tracking;
        // The row and the sample go together: with tracking on, the page has no such row and the
        // count stays as it was.
        EXPECT_EQ(FindLine(page, "Aver. calc. time").has_value(), tracking == 0) << tracking;
    }
}

TEST_F(MainWindowTest, OpeningTheSampleReportsItsCountAndShowsItsFirstSatellite) {
    StartWindow();
    OpenSample();

    const std::string path = SampleElementFile().string();
    ASSERT_EQ(openMessages_.size(), 1u);
    EXPECT_EQ(openMessages_[0].text, "Data of 22 satellites successfully read from " + path);
    EXPECT_EQ(openMessages_[0].caption, "Info");
    EXPECT_EQ(openMessages_[0].icon, platform::MessageIcon::none);
    // The recorded dialogs show that one dialog was opened, and with which title and suffix,
    // although no user saw it.
    const std::vector<platform::AnsweredFileDialog> dialogs = platform::TakeAnsweredFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Open File");
    EXPECT_EQ(dialogs[0].defaultSuffix, "tle");
    EXPECT_EQ(session_.catalogue.count, 22);
    // A successful opening records its path as the one to reopen at the next start.
    EXPECT_EQ(LastOpenPath(session_.settings), path);

    Tick();
    // The page's age row counts whole days. Noon on August 28 is day 240.5 of the year, and 240.5
    // - 239.5307 = 0.97 is cut to 0, where rounding would give 1.
    const ReportPage page = views_.Report().Page(session_);
    const std::optional<ReportLine> name = FindLine(page, "ISS (ZARYA)");
    ASSERT_TRUE(name);
    // The row's y of 138 is also the top of the pixel band checked at the end, which ties the
    // page's text to what is drawn.
    EXPECT_EQ(name->y, 138);
    EXPECT_EQ(name->font, ReportFont::large);
    EXPECT_TRUE(FindLine(page, "Cat. nr. 25544"));
    EXPECT_TRUE(FindLine(page, "Close Earth sat SGP4"));
    // Epoch 26239.53072227 (August 27, 12:44 UT) lies less than a day before the clock.
    EXPECT_TRUE(FindLine(page, "TLE 0 day old"));
    EXPECT_TRUE(BandHolds({0, 138, 240, 163}, {250, 250, 0}));
}

// The radio frequencies are the current satellite's from the start on, not the stored ones, and follow it
// through "Open", also a cancelled one, which makes the first entry current.
class FrequenciesTest : public MainWindowTest {
protected:
    // Satellites 40000 to 40002, the first two listed in "Frequencies.txt", stored as "Last_Open" with the
    // second current and frequencies of none of them.
    void StoreSecondSatelliteCurrent() {
        // The first line is a header; the others hold the catalogue number, the downlink and the
        // uplink. Satellite 40002 is left out on purpose.
        Write(programFolder_ / "Frequencies.txt", "header\n40000 437.5 145.75\n40001 436.25 145.5\n");
        EnsureSettingsKey();
        // Three satellites numbered from 40000 put 40001 at index 1, the one made current next.
        ASSERT_TRUE(SetLastOpenPath(session_.settings, ElementsFile("visual.tle", 3, 40000).string()));
        session_.tracking.currentSatellite = 1;
        // These two values equal neither the defaults 130 and 138 nor any line of the file, so a
        // start that kept the stored frequencies would be noticed.
        session_.settings.downlink = 130.5;
        session_.settings.uplink = 138.5;
        ASSERT_TRUE(SaveDisplaySettings(session_));
        ASSERT_TRUE(SaveLastFileSettings(session_));
        // With the state in memory back at its defaults, the start can learn the path and the
        // current satellite only from the store.
        session_.settings = Settings{};
        session_.tracking = TrackingState{};
    }

    // Writes an element file with the given number of satellites, numbered upwards from first, and
    // returns its path.
    fs::path ElementsFile(std::string_view name, int count, int first) const {
        return Write(directory_ / "elements" / name, ElementText(count, first));
    }

    // The answer has to be queued before the command is triggered, because the dialog takes it
    // while the command runs. An empty optional stands for a cancelled dialog. The events are
    // processed afterwards so that the checks see the finished state.
    void Open(std::optional<std::string> answer) {
        platform::AnswerFileDialogsWith(std::move(answer));
        ASSERT_TRUE(platform::TriggerMenuCommand(kOpenCommand));
        platform::ProcessEvents();
    }

    // Exact comparison works because the values used, such as 436.25 and 145.75, have exact binary
    // forms.
    void ExpectFrequencies(double downlink, double uplink) const {
        EXPECT_EQ(session_.settings.downlink, downlink);
        EXPECT_EQ(session_.settings.uplink, uplink);
    }
};

TEST_F(FrequenciesTest, AStartTakesTheStoredCurrentSatellites) {
    StoreSecondSatelliteCurrent();
    StartWindow();
    ASSERT_EQ(session_.tracking.currentSatellite, 1);
    ExpectFrequencies(436.25, 145.5);
    // A tick must not bring the stored frequencies back, so the same pair is checked again after
    // it.
    Tick();
    ExpectFrequencies(436.25, 145.5);
}

TEST_F(FrequenciesTest, OpenTakesThoseOfTheFirstEntryWhetherOrNotAFileIsOpened) {
    StoreSecondSatelliteCurrent();
    StartWindow();
    // Cancelling keeps the three satellites but makes index 0 current, so the pair changes from
    // that of 40001 to that of 40000.
    Open(std::nullopt);
    ASSERT_EQ(session_.tracking.currentSatellite, 0);
    ExpectFrequencies(437.5, 145.75);

    // Moving to 40001 changes the frequencies first; otherwise the next opening would expect the
    // values already there and prove nothing.
    platform::SendKeyDown(Key::down);
    ExpectFrequencies(436.25, 145.5);
    Open(ElementsFile("other.tle", 2, 40000).string());
    ASSERT_EQ(session_.catalogue.count, 2);
    ExpectFrequencies(437.5, 145.75);
    // A satellite the file lists none for leaves them, and the report says so in place of the Doppler rows.
    Open(ElementsFile("unlisted.tle", 1, 50000).string());
    ExpectFrequencies(437.5, 145.75);
    const ReportPage page = views_.Report().Page(session_);
    EXPECT_TRUE(FindLine(page, "No listed frequency"));
    EXPECT_FALSE(FindLine(page, "Downlink"));
    EXPECT_FALSE(FindLine(page, "Uplink"));
    // The range row does not depend on a frequency, so it stays while the two Doppler rows go.
    EXPECT_TRUE(FindLine(page, "Range"));
}

TEST_F(MainWindowTest, EveryMenuItemAndButtonIsThereAndEnabled) {
    StartWindow();
    // The commands are looked up by number, so an entry that is missing or disabled is reported
    // with the number that failed.
    for (const int command :
         {kGetLastCommand, kOpenCommand, kExitCommand, kSettingsCommand, kLocationCommand, kSatSelectCommand,
          kTleInfoCommand, kPredictCommand, kGpsSettingsCommand, kRadioCommand, kMapViewCommand, kSkyViewCommand,
          kEarthViewCommand, kClockCommand, kGpsViewCommand, kAboutCommand, kHelpCommand}) {
        EXPECT_EQ(platform::MenuCommandEnabled(command), true) << command;
    }
}

TEST_F(MainWindowTest, TheViewCommandsEnterTheFullScreenAndEnterReturnsToTheReport) {
    StartWindow();
    Tick();
    struct Case {
        int command;
        ViewKind view;
        bool resetsTransformation;
    };
    // The reference stays bound to the view's own matrix, so it shows a reset made by a command
    // without being fetched again.
    ViewTransformation& earthTransformation = views_.EarthCentred().Transformation();
    for (const Case& c :
         {Case{kMapViewCommand, ViewKind::MapView, false}, Case{kSkyViewCommand, ViewKind::SkyView, true},
          Case{kEarthViewCommand, ViewKind::EarthCentredView, true},
          Case{kGpsViewCommand, ViewKind::GpsStatusView, false}}) {
        // The earth-centred view's scale, and a turn of the sky view's own.
        earthTransformation.matrix[15] = 7.0;
        // The key goes straight to the sky view, whatever view is shown. Its turns add up between
        // passes: 3 degrees after the map pass, 6 in the sky pass, which the command then sets
        // back to the identity.
        views_.Sky().KeyDown(session_, Key::left);
        ExecuteCommand(session_, views_, c.command);
        platform::ProcessEvents();
        EXPECT_EQ(session_.tracking.view, c.view) << c.command;
        EXPECT_FALSE(platform::IsMenuBarVisible()) << c.command;
        // The sky and the earth-centred view each turn back their own transformation, and only theirs.
        const bool earthReset = earthTransformation.matrix[15] == 1.0;
        const bool skyReset = views_.Sky().Turn().matrix == kIdentityTransformation;
        // The flag alone is not enough: the sky pass must leave the earth-centred scale at 7, and
        // the earth-centred pass must leave the sky view turned.
        EXPECT_EQ(earthReset, c.resetsTransformation && c.view == ViewKind::EarthCentredView) << c.command;
        EXPECT_EQ(skyReset, c.resetsTransformation && c.view == ViewKind::SkyView) << c.command;

        // Enter ends the full screen, so the next pass starts from the report with the menu bar
        // shown.
        platform::SendKeyDown(Key::enter);
        platform::ProcessEvents();
        EXPECT_EQ(session_.tracking.view, ViewKind::ReportView) << c.command;
        EXPECT_TRUE(platform::IsMenuBarVisible()) << c.command;
    }
}

TEST_F(MainWindowTest, LosingActivationReturnsAFullScreenViewToTheReport) {
    StartWindow();
    ExecuteCommand(session_, views_, kSkyViewCommand);
    platform::SendDeactivation();
    platform::ProcessEvents();
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
    EXPECT_TRUE(platform::IsMenuBarVisible());
}

TEST_F(MainWindowTest, AboutTleInfoAndHelp) {
    StartWindow();
    OpenSample();

    ASSERT_TRUE(platform::TriggerMenuCommand(kAboutCommand));
    // Taking the boxes also removes them from the record, which is why each later count covers
    // only the command just triggered.
    std::vector<platform::AnsweredMessageBox> messages = platform::TakeAnsweredMessageBoxes();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, testing::HasSubstr("Lumok"));
    EXPECT_THAT(messages[0].text, testing::HasSubstr("2.03"));
    EXPECT_EQ(messages[0].caption, "About Lumok");
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);

    // With the second satellite current, the text must come from entry 1; an info box tied to the
    // first entry would fail.
    platform::SendKeyDown(Key::down);
    ASSERT_TRUE(platform::TriggerMenuCommand(kTleInfoCommand));
    messages = platform::TakeAnsweredMessageBoxes();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Tle info");
    EXPECT_EQ(messages[0].text, ElementInfoText(session_.catalogue.entries[1]));

    ASSERT_TRUE(platform::TriggerMenuCommand(kHelpCommand));
    EXPECT_THAT(openedDocuments, ElementsAre((programFolder_ / "Help.htm").string()));
    EXPECT_TRUE(platform::TakeAnsweredMessageBoxes().empty());

    // Without a "/" in the program's path there is nothing beside it to show.
    platform::InstallProgramModulePath("lumok");
    // The earlier call was recorded here as well, so without clearing the list the check for no
    // opened document would fail.
    openedDocuments.clear();
    ASSERT_TRUE(platform::TriggerMenuCommand(kHelpCommand));
    EXPECT_TRUE(openedDocuments.empty());
    messages = platform::TakeAnsweredMessageBoxes();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Incorrect Lumok program path!");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::error);
}

// Without a browser nothing would show: the message names the page, which the user can open by hand.
TEST_F(MainWindowTest, HelpWithoutABrowserSaysWhereTheHelpFileIs) {
    StartWindow();
    // An opener that returns false reports that nothing could show the page; it replaces the
    // recording one for this test.
    platform::InstallDocumentOpener([](std::string_view) { return false; });
    ASSERT_TRUE(platform::TriggerMenuCommand(kHelpCommand));
    const std::vector<platform::AnsweredMessageBox> messages = platform::TakeAnsweredMessageBoxes();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, testing::HasSubstr((programFolder_ / "Help.htm").string()));
    EXPECT_EQ(messages[0].caption, "Help");
    EXPECT_EQ(session_.tracking.view, ViewKind::ReportView);
}

TEST_F(MainWindowTest, UpAndDownStepThroughTheSelectedSatellitesWithoutWrapping) {
    StartWindow();
    OpenSample();
    // With index 1 deselected, a step down from 0 has to land on 2, and a step up from 2 on 0.
    session_.catalogue.selected[1] = 0;

    // Index 0 is the first selected satellite, so this step has nowhere to go and must not jump to
    // the last one.
    platform::SendKeyDown(Key::up);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    platform::SendKeyDown(Key::down);
    EXPECT_EQ(session_.tracking.currentSatellite, 2);
    // The index alone does not prove the step: the working set used for tracking must have been
    // loaded from the new entry too.
    EXPECT_EQ(session_.trackingWorkingSet.catnr, session_.catalogue.entries[2].catnr);
    platform::SendKeyDown(Key::up);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    // Thirty steps are more than the 22 entries allow, so the index must stop at the last one, 21.
    for (int i = 0; i < 30; ++i) {
        platform::SendKeyDown(Key::down);
    }
    EXPECT_EQ(session_.tracking.currentSatellite, 21);
}

TEST_F(MainWindowTest, LeftAndRightScaleTheEarthCentredViewWithinItsLimits) {
    StartWindow();
    EarthCentredView& earth = views_.EarthCentred();
    ExecuteCommand(session_, views_, kEarthViewCommand);
    platform::SendKeyDown(Key::left);
    // A held key shows the quick picture, and releasing it brings the full one back.
    EXPECT_EQ(earth.Picture(), ScenePicture::quick);
    EXPECT_DOUBLE_EQ(earth.Transformation().matrix[15], 1.0 / 1.1);
    platform::SendKeyUp(Key::left);
    EXPECT_EQ(earth.Picture(), ScenePicture::full);
    // Each step divides the scale by 1.1, and 1.1 to the power of 200 is about 190 million, so the
    // value would fall to about 5e-9 without the lower limit. The limit is reached after about 170
    // steps.
    for (int i = 0; i < 200; ++i) {
        platform::SendKeyDown(Key::left);
    }
    EXPECT_EQ(earth.Transformation().matrix[15], 0.0000001);
    // Showing the view again sets the scale back to 1, so the steps upwards do not start from the
    // lower limit.
    ExecuteCommand(session_, views_, kEarthViewCommand);
    for (int i = 0; i < 200; ++i) {
        platform::SendKeyDown(Key::right);
    }
    EXPECT_EQ(earth.Transformation().matrix[15], 10000.0);
}

TEST_F(MainWindowTest, LeftThenRightTurnsTheSkyViewAndBack) {
    StartWindow();
    ExecuteCommand(session_, views_, kSkyViewCommand);
    platform::SendKeyDown(Key::left);
    // This is a reference to the live matrix, so the checks after the next keys read the new
    // values through it.
    const TransformationMatrix& turn = views_.Sky().Turn().matrix;
    // A turn by -3 degrees: the first row becomes (c, s, 0) and the second (-s, c, 0).
    EXPECT_DOUBLE_EQ(turn[0], 0.9986295347);
    // The values are the cosine and sine of 3 degrees, 0.99863 and 0.05234, each given to ten
    // decimals.
    EXPECT_DOUBLE_EQ(turn[1], 0.0523359562);
    EXPECT_DOUBLE_EQ(turn[4], -0.0523359562);
    EXPECT_EQ(views_.EarthCentred().Picture(), ScenePicture::full);
    platform::SendKeyDown(Key::right);
    // The two turns multiply constants rounded to ten decimals, so their product is the identity
    // only within a small tolerance.
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(turn[i], kIdentityTransformation[i], 1e-9) << i;
    }
    // Not in the report.
    ExecuteCommand(session_, views_, kMapViewCommand);
    // In the map view the key must reach neither the sky view's turn nor the earth-centred view's
    // scale.
    platform::SendKeyDown(Key::left);
    EXPECT_NEAR(turn[0], 1.0, 1e-9);
    EXPECT_EQ(views_.EarthCentred().Transformation().matrix, kIdentityTransformation);
}

TEST_F(MainWindowTest, ATapInAViewsExitCornerReturnsToTheReport) {
    struct Case {
        int command;
        platform::Point tap;
        bool returns;
    };
    StartWindow();
    // The pairs lie close to the corner's edges. In the sky view (235, 5) leaves, while x = 230 or
    // y = 10 does not, so both limits are exclusive. The map's corner is at the bottom right:
    // (470, 630) leaves and (460, 630) stays.
    for (const Case& c : {Case{kSkyViewCommand, {235, 5}, true}, Case{kMapViewCommand, {235, 5}, false},
                          Case{kMapViewCommand, {470, 630}, true}, Case{kMapViewCommand, {460, 630}, false},
                          Case{kEarthViewCommand, {231, 9}, true}, Case{kGpsViewCommand, {470, 2}, true},
                          Case{kSkyViewCommand, {230, 5}, false}, Case{kSkyViewCommand, {235, 10}, false}}) {
        ExecuteCommand(session_, views_, c.command);
        // Taken after the command and before the tap, this is the view that a tap outside the
        // corner must leave in place.
        const ViewKind view = session_.tracking.view;
        platform::SendMouse(StylusPhase::down, c.tap);
        // The point is recorded for every tap, including one that ends the view.
        EXPECT_EQ(session_.tracking.stylusPoint, (StylusPoint{c.tap.x, c.tap.y}));
        EXPECT_EQ(session_.tracking.view, c.returns ? ViewKind::ReportView : view) << c.tap.x << "," << c.tap.y;
        EXPECT_EQ(platform::IsMenuBarVisible(), c.returns);
        platform::SendMouse(StylusPhase::up, c.tap);
        // Enter brings the taps that missed the corner back to the report before the next case.
        platform::SendKeyDown(Key::enter);
    }
    // The tap that left the earth-centred view leaves no hold behind: shown again, it draws the full picture.
    ExecuteCommand(session_, views_, kEarthViewCommand);
    EXPECT_EQ(views_.EarthCentred().Picture(), ScenePicture::full);
}

TEST_F(MainWindowTest, DraggingTheStylusTurnsTheEarthCentredView) {
    StartWindow();
    EarthCentredView& earth = views_.EarthCentred();
    ExecuteCommand(session_, views_, kEarthViewCommand);
    platform::SendTouch(StylusPhase::down, {100, 100});
    // The first contact only stores the starting point; the turn comes with the move that follows.
    EXPECT_EQ(earth.Transformation().lastX, 100);
    platform::SendTouch(StylusPhase::move, {110, 100});
    EXPECT_EQ(earth.Picture(), ScenePicture::quick);
    // Along x only: rows 1 and 3 turn by 3 degrees, row 2 stays.
    EXPECT_DOUBLE_EQ(earth.Transformation().matrix[0], 0.9986295347);
    // The ten pixels of this drag give 3 degrees, so this entry is the sine of 3 degrees.
    EXPECT_DOUBLE_EQ(earth.Transformation().matrix[2], 0.0523359562);
    EXPECT_DOUBLE_EQ(earth.Transformation().matrix[5], 1.0);
    // The stored point follows each move, so a further move would turn the view by the new
    // distance only, not by the distance from the first contact.
    EXPECT_EQ(earth.Transformation().lastX, 110);
    platform::SendTouch(StylusPhase::up, {110, 100});
    EXPECT_EQ(earth.Picture(), ScenePicture::full);
}

enum class WayOut { controlQ, exitCommand, systemClose };

// What one way out is expected to leave on disk: the selection of the opened file, and the path
// and index of the last satellite. The two are separate because closing by the system keeps the
// first without the second.
struct ShutDownCase {
    WayOut way;
    bool writesSelection;
    bool savesLastFile;
};

class ShutDownTest : public MainWindowTest, public testing::WithParamInterface<ShutDownCase> {};

TEST_P(ShutDownTest, EachWayOutSavesItsOwnShare) {
    const ShutDownCase c = GetParam();
    StartWindow();
    OpenSample();
    // The current index moves to 1 in memory, while the store still holds the 0 written when the
    // sample was opened.
    platform::SendKeyDown(Key::down);
    session_.catalogue.selected[5] = 0;
    const fs::path other = directory_ / "other.tle";
    // The path in memory now differs from the stored one, so the path loaded later tells whether
    // this way out saved it.
    ASSERT_TRUE(SetLastOpenPath(session_.settings, other.string()));

    switch (c.way) {
        case WayOut::controlQ:
            platform::SendControlKey('q');
            break;
        case WayOut::exitCommand:
            ASSERT_TRUE(platform::TriggerMenuCommand(kExitCommand));
            break;
        case WayOut::systemClose:
            platform::SendCloseRequest();
            break;
    }
    platform::ProcessEvents();
    EXPECT_FALSE(platform::MainWindowExists());
    EXPECT_EQ(platform::PostedQuitCode(), 0);
    // The back buffer must be gone after a close by the system and must still have its size after
    // the other two ways, so equality checks both directions.
    EXPECT_EQ(platform::BackBufferSize().width == 0, c.way == WayOut::systemClose);

    // What the next start finds.
    session_.tracking.currentSatellite = -7;
    // With the index at -7 and the path empty, whatever is found after loading must have come from
    // the store.
    session_.settings.lastOpen = {};
    ASSERT_EQ(LoadSettings(session_), 0);
    // Saving gives index 1 and the other path. Without it the values from the opening of the
    // sample remain: index 0 and the sample's path.
    EXPECT_EQ(session_.tracking.currentSatellite, c.savesLastFile ? 1 : 0);
    EXPECT_EQ(LastOpenPath(session_.settings), c.savesLastFile ? other.string() : SampleElementFile().string());
    const std::optional<KeptSelection> kept = KeptSelectionOf(userDataFolder() / "Selections.txt", SampleElementFile());
    ASSERT_EQ(kept.has_value(), c.writesSelection);
    if (kept) {
        // The expected list leaves out index 5 and so holds 21 of the 22 catalogue numbers. It is
        // sorted because the kept numbers are compared in ascending order.
        std::vector<std::int32_t> expected;
        for (std::size_t i = 0; i < 22; ++i) {
            if (i != 5) {
                expected.push_back(session_.catalogue.entries[i].catnr);
            }
        }
        std::ranges::sort(expected);
        // One deselected satellite is enough for the selection to be kept as a list instead of as
        // everything.
        EXPECT_FALSE(kept->all);
        EXPECT_EQ(kept->numbers, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ShutDownTest,
                         testing::Values(ShutDownCase{WayOut::controlQ, true, true},
                                         ShutDownCase{WayOut::exitCommand, true, true},
                                         ShutDownCase{WayOut::systemClose, true, false}),
                         [](const testing::TestParamInfo<ShutDownCase>& tested) -> std::string {
                             // googletest builds the test name from this text, so each name must
                             // be unique and contain no blanks or punctuation.
                             switch (tested.param.way) {
                                 case WayOut::controlQ:
                                     return "ControlQ";
                                 case WayOut::exitCommand:
                                     return "ExitCommand";
                                 case WayOut::systemClose:
                                     return "SystemClose";
                             }
                             // An enum variable can hold a value outside its enumerators, so the
                             // function needs a return after the switch.
                             return "Unknown";
                         });

TEST_F(MainWindowTest, WithoutAnOpenedFileOkStoresNothing) {
    StartWindow();
    session_.tracking.currentSatellite = 0;
    platform::SendControlKey('q');
    platform::ProcessEvents();
    EXPECT_FALSE(platform::MainWindowExists());
    // The value -7 survives loading, which shows that the exit wrote no index: loading succeeds
    // but leaves the field alone when nothing is stored.
    session_.tracking.currentSatellite = -7;
    ASSERT_EQ(LoadSettings(session_), 0);
    EXPECT_EQ(session_.tracking.currentSatellite, -7);
}

TEST_F(MainWindowTest, ANextStartRestoresTheSelectionOfTheLastExit) {
    StartWindow();
    OpenSample();
    session_.catalogue.selected[3] = 0;
    ASSERT_TRUE(platform::TriggerMenuCommand(kExitCommand));
    platform::ProcessEvents();

    // Emptying the catalogue makes sure that the 22 satellites and their selection come from the
    // files, not from the first run's memory.
    ResetCatalogue(session_.catalogue);
    StartWindow();
    // The stored path leads to an existing file this time, so the reopening succeeds and the error
    // of a first start is absent.
    EXPECT_TRUE(startMessages_.empty());
    EXPECT_EQ(session_.catalogue.count, 22);
    EXPECT_EQ(session_.catalogue.selected[2], 1);
    EXPECT_EQ(session_.catalogue.selected[3], 0);
}

// Starts the built program beside this test program with the extra environment; its exit code, or
// nothing when it did not end in time (it is then killed). Events are processed meanwhile, so that
// this program's window can answer.
std::optional<int> RunLumokBeside(const std::vector<std::string>& extraEnvironment, int timeoutMs) {
    // readlink writes no terminating zero and returns the number of bytes, so the path is built
    // from that length further down.
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        return std::nullopt;
    }
    std::string program =
        (fs::path(std::string(self.data(), static_cast<std::size_t>(length))).parent_path() / "lumok").string();
    // posix_spawn wants pointers to changeable characters, so the strings are copied. The copies
    // must stay alive and the vector must not grow once pointers into it are collected.
    std::vector<std::string> assignments = extraEnvironment;
    std::vector<char*> environment;
    for (std::string& assignment : assignments) {
        environment.push_back(assignment.data());
    }
    // An inherited variable that the extra ones set is left out: of two entries with one name, glibc reads
    // the first and qemu's user-mode emulation (an arm64 run) the last.
    const auto setByExtra = [&extraEnvironment](std::string_view entry) {
        // The name keeps its "=", so an extra "HOME=x" does not drop an inherited "HOMEPAGE=y".
        // For an entry without "=", npos + 1 wraps to 0 and gives an empty name, which matches any
        // extra string, so that entry is left out.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                           [name](const std::string& extra) { return extra.starts_with(name); });
    };
    for (char** entry = environ; *entry; ++entry) {
        if (!setByExtra(*entry)) {
            environment.push_back(*entry);
        }
    }
    // The environment and the argument list both end with a null pointer, which is how the spawned
    // program finds their ends.
    environment.push_back(nullptr);
    std::array<char*, 2> arguments{program.data(), nullptr};
    pid_t child = 0;
    // posix_spawn reports failure through its return value, not through errno. The null file
    // actions let the child share this program's output streams.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environment.data()) != 0) {
        return std::nullopt;
    }
    int status = 0;
    // WNOHANG makes waitpid return at once, so the window's events run between the polls. A
    // blocking wait would keep this window from answering the child, which may be waiting for it.
    // The poll that succeeds has also reaped the child.
    const bool ended =
        platform::ProcessEventsUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, timeoutMs);
    if (!ended) {
        // After the timeout the child is killed and then waited for, so that no zombie process
        // stays behind.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    // A child ended by a signal has no exit code, so it gives an empty result, just like one that
    // ran out of time.
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

TEST_F(MainWindowTest, ASecondStartBringsTheRunningWindowToTheFrontAndEndsWithZero) {
    // Both programs find the running one in the user's runtime folder, here one of the test's own.
    const fs::path runtime = directory_ / "runtime";
    // The folder must exist before its permissions are set; afterwards only the owner has access
    // to it.
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const char* previousRuntime = std::getenv("XDG_RUNTIME_DIR");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> kept =
        previousRuntime ? std::optional<std::string>(previousRuntime) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    StartWindow();
    // The claim makes this test program the running instance, and it must follow the change of the
    // runtime folder, or the child would look for it elsewhere.
    ASSERT_TRUE(platform::ClaimSingleInstance(platform::SingleInstanceName()));
    // The count is compared with its earlier value, so activations made during the start do not
    // matter.
    const int before = platform::BringToFrontCount();

    // The child gets a configuration folder that does not exist; if it read or created settings
    // before handing over, the folder would appear.
    const std::optional<int> code = RunLumokBeside(
        {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (directory_ / "second-config").string()}, 60000);
    EXPECT_EQ(code, 0);
    // The request may be handled only after the child has ended, so the test keeps processing
    // events for up to five seconds instead of checking at once.
    EXPECT_TRUE(platform::ProcessEventsUntil([before] { return platform::BringToFrontCount() == before + 1; }, 5000));
    EXPECT_TRUE(platform::IsMainWindowVisible());
    // The second start looked at nothing of the user's.
    EXPECT_FALSE(fs::exists(directory_ / "second-config"));

    // The claim is given up while the test's runtime folder is still set; only then does the
    // environment go back to what it was.
    platform::ReleaseSingleInstance();
    // An unset variable is not the same as an empty one, so it is removed when it was absent
    // before.
    if (kept) {
        setenv("XDG_RUNTIME_DIR", kept->c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
}  // namespace lumok::test
