// The "GPS settings" dialog: the lists, the port test, and the reader started and stopped from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app_test_dialog_support.h"
#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "platform/serial_port_table.h"
#include "platform_test_pseudo_terminal.h"

namespace lumok::test {
namespace {

using testing::ElementsAre;

enum : int { kTest = 1043, kTrack = 1049, kPort = 1054, kSpeed = 1056, kAutoCompass = 1059, kAnotherReading = 1063 };

class GpsDialogTest : public DialogTest {
protected:
    void TearDown() override {
        StopGpsReader(session_.gps);
        session_.gps.enabled = 0;
        session_.settings.alternativeReading = false;
        platform::SetSerialPortDevice("COM2:", "");
        DialogTest::TearDown();
    }

    // The entries of a drop-down list, by selecting each in turn.
    static std::vector<std::string> Entries(int id) {
        std::vector<std::string> texts;
        const int selected = platform::SelectedListEntry(id);
        for (int entry = 0;; ++entry) {
            platform::SelectListEntry(id, entry);
            if (platform::SelectedListEntry(id) != entry) {
                break;
            }
            texts.push_back(Text(id));
        }
        platform::SelectListEntry(id, selected);
        return texts;
    }
};

TEST_F(GpsDialogTest, OpensWithThePortsTheSpeedsAndTheSwitches) {
    session_.settings.gpsPort = 3;
    session_.settings.gpsSpeed = 4;
    session_.settings.autoCompass = false;
    SaveGpsSettings(session_);
    session_.gps.gpsTracking = 1;
    session_.settings.alternativeReading = true;
    std::vector<std::string> ports, speeds;
    int port = -1, speed = -1;
    bool track = false, compass = true, another = false;
    RunDialogCommand(kGpsSettingsCommand, [&] {
        ports = Entries(kPort);
        speeds = Entries(kSpeed);
        port = platform::SelectedListEntry(kPort);
        speed = platform::SelectedListEntry(kSpeed);
        track = platform::IsControlChecked(kTrack);
        compass = platform::IsControlChecked(kAutoCompass);
        another = platform::IsControlChecked(kAnotherReading);
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_THAT(ports,
                ElementsAre("NONE", "COM1:", "COM2:", "COM3:", "COM4:", "COM5:", "COM6:", "COM7:", "COM8:", "COM9:"));
    EXPECT_THAT(speeds, ElementsAre("600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600",
                                    "115200"));
    EXPECT_EQ(port, 3);
    EXPECT_EQ(speed, 4);
    EXPECT_TRUE(track);
    EXPECT_FALSE(compass);
    EXPECT_TRUE(another);
}

TEST_F(GpsDialogTest, TestGpsReportsTheOutcomeAndClosesThePort) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    platform::SetSerialPortDevice("COM2:", line.Device());
    const Settings before = session_.settings;
    RunDialogCommand(kGpsSettingsCommand, [] {
        platform::ChooseListEntry(kPort, 2);
        platform::ChooseListEntry(kSpeed, 3);
        platform::ClickDialogControl(kTest);
        platform::ChooseListEntry(kPort, 0);
        platform::ClickDialogControl(kTest);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    ASSERT_EQ(messages_.size(), 2u);
    // The first test found the terminal behind the chosen "COM2:", not the session's port.
    EXPECT_EQ(messages_[0].text, "COM port set correctly.");
    EXPECT_EQ(messages_[0].caption, "GPS");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::none);
    EXPECT_EQ(messages_[1].text, "SetCommState Error");
    EXPECT_EQ(messages_[1].caption, "Lumok");  // no caption of its own
    EXPECT_EQ(messages_[1].icon, platform::MessageIcon::error);
    // The test takes nothing from the lists; cancel stores nothing.
    EXPECT_EQ(session_.settings.gpsPort, before.gpsPort);
    EXPECT_EQ(session_.settings.gpsSpeed, before.gpsSpeed);
    session_.settings.gpsPort = 7;
    LoadSettings(session_);
    EXPECT_EQ(session_.settings.gpsPort, 7);
    // Closed again: the port opens exclusively once more.
    platform::SerialPort port;
    std::string message;
    EXPECT_TRUE(TestGpsPort("COM2:", 4800, port, message));
    port.Close();
}

// The stored port has no device behind it, the shown one has: the test must open the shown one and leave the
// session and the store with the stored one.
TEST_F(GpsDialogTest, TestGpsTestsTheShownPortAndChangesNothing) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    platform::SetSerialPortDevice("COM2:", line.Device());
    session_.settings.gpsPort = 5;
    session_.settings.gpsSpeed = 4;
    ASSERT_TRUE(SaveGpsSettings(session_));
    RunDialogCommand(kGpsSettingsCommand, [] {
        platform::ChooseListEntry(kPort, 2);
        platform::ChooseListEntry(kSpeed, 3);
        platform::ClickDialogControl(kTest);
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "COM port set correctly.");
    EXPECT_EQ(session_.settings.gpsPort, 5);
    EXPECT_EQ(session_.settings.gpsSpeed, 4);
    session_.settings = Settings{};
    LoadSettings(session_);
    EXPECT_EQ(session_.settings.gpsPort, 5);
    EXPECT_EQ(session_.settings.gpsSpeed, 4);
}

TEST_F(GpsDialogTest, TrackGpsStartsTheReaderAndUncheckingStopsIt) {
    session_.gps.gpsTracking = 0;
    // Port "NONE": the reader opens nothing and goes round and round.
    RunDialogCommand(kGpsSettingsCommand, [] {
        platform::ChooseListEntry(kPort, 0);
        platform::ChooseListEntry(kSpeed, 10);
        platform::ClickDialogControl(kTrack);
        platform::ClickDialogControl(kAutoCompass);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(session_.gps.gpsTracking, 1);
    EXPECT_EQ(session_.gps.enabled.load(), 1);
    EXPECT_EQ(session_.gps.portIndex.load(), 0);
    EXPECT_EQ(session_.gps.baudRate.load(), 115200);
    EXPECT_TRUE(session_.gps.thread.joinable());
    EXPECT_TRUE(platform::ProcessEventsUntil([this] { return session_.gps.openCount.load() > 0; }, 5000));

    RunDialogCommand(kGpsSettingsCommand, [] {
        platform::ClickDialogControl(kTrack);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(session_.gps.gpsTracking, 0);
    EXPECT_EQ(session_.gps.enabled.load(), 0);
    EXPECT_FALSE(session_.gps.thread.joinable());
    EXPECT_FALSE(session_.settings.trackGps);

    // Started again: a new thread, counting from 0.
    RunDialogCommand(kGpsSettingsCommand, [] {
        platform::ClickDialogControl(kTrack);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(session_.gps.thread.joinable());
    EXPECT_EQ(session_.gps.gpsTracking, 1);

    session_.settings = Settings{};
    LoadSettings(session_);
    EXPECT_EQ(session_.settings.gpsPort, 0);
    EXPECT_EQ(session_.settings.gpsSpeed, 10);
    EXPECT_FALSE(session_.settings.autoCompass);  // clicked from its default, on
    EXPECT_TRUE(session_.settings.trackGps);      // the next start starts the reader
}

TEST_F(GpsDialogTest, TrackGpsWaitsForOkAndCancelLeavesTrackingOff) {
    session_.gps.gpsTracking = 0;
    session_.settings.alternativeReading = false;
    int duringDialog = -1;
    RunDialogCommand(kGpsSettingsCommand, [this, &duringDialog] {
        platform::ClickDialogControl(kTrack);
        duringDialog = session_.gps.gpsTracking;
        platform::ClickDialogControl(kAnotherReading);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_EQ(duringDialog, 0);
    EXPECT_EQ(session_.gps.gpsTracking, 0);
    // Nothing else was taken, and no reader started.
    EXPECT_FALSE(session_.settings.alternativeReading);
    EXPECT_FALSE(session_.gps.thread.joinable());
}

TEST_F(GpsDialogTest, OkTakesTheAnotherReadingSwitchInMemoryOnly) {
    session_.settings.alternativeReading = false;
    RunDialogCommand(kGpsSettingsCommand, [] {
        platform::ClickDialogControl(kAnotherReading);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(session_.settings.alternativeReading);
}

}  // namespace
}  // namespace lumok::test
