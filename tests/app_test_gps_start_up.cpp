// The GPS reader at the program's start: started as the GPS settings' "OK" starts it when "Track GPS" is
// stored on and the stored port passes its test.

#include <gtest/gtest.h>

#include <cstdint>

#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app_test_main_window_support.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "gps_test_support.h"
#include "platform_test_pseudo_terminal.h"

namespace lumok::test {
namespace {

class GpsStartUpTest : public MainWindowTest {
protected:
    void TearDown() override {
        StopGpsReader(session_.gps);
        session_.gps.enabled = 0;
        ClearGpsFixMode(session_.gps.reading);
        MainWindowTest::TearDown();
    }

    // The GPS group as the dialog's "OK" stores it, on COM1 at 4800 baud.
    void StoreGpsSettings(bool track) {
        EnsureSettingsKey();
        session_.settings.gpsPort = 1;
        session_.settings.gpsSpeed = 3;
        session_.settings.trackGps = track;
        ASSERT_TRUE(SaveGpsSettings(session_));
        session_.settings = Settings{};
    }
};

TEST_F(GpsStartUpTest, TrackGpsStoredOnStartsTheReaderOnTheStoredPort) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    platform::SetSerialPortDevice("COM1:", line.Device());
    StoreGpsSettings(true);
    StartWindow();
    EXPECT_EQ(session_.gps.gpsTracking, 1);
    EXPECT_EQ(session_.gps.enabled.load(), 1);
    EXPECT_TRUE(session_.gps.thread.joinable());
    EXPECT_EQ(session_.gps.portIndex.load(), 1);
    EXPECT_EQ(session_.gps.baudRate.load(), 4800);

    line.Write(Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    ASSERT_TRUE(
        platform::ProcessEventsUntil([this] { return CopyGpsReading(session_.gps.reading).fixMode == 3; }, 10000));
    // The report shows the fix, not "Searching GPS".
    Tick();
    const ReportPage page = views_.Report().Page(session_);
    EXPECT_TRUE(FindLine(page, "3D mode").has_value());
    EXPECT_FALSE(FindLine(page, "Searching GPS").has_value());
}

// "Track GPS" left off by the last "OK" (or never confirmed): tracking is off and no reader reads.
TEST_F(GpsStartUpTest, TrackGpsStoredOffStartsNoReader) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    platform::SetSerialPortDevice("COM1:", line.Device());
    StoreGpsSettings(false);
    StartWindow();
    EXPECT_EQ(session_.gps.gpsTracking, 0);
    EXPECT_FALSE(session_.gps.thread.joinable());
    EXPECT_EQ(session_.gps.enabled.load(), 0);
}

// The stored port fails its test: tracking is off, as before the switch was stored.
TEST_F(GpsStartUpTest, TrackGpsStoredOnWithoutThePortStartsNoReader) {
    StoreGpsSettings(true);
    StartWindow();
    EXPECT_EQ(session_.gps.gpsTracking, 0);
    EXPECT_FALSE(session_.gps.thread.joinable());
    EXPECT_EQ(session_.gps.enabled.load(), 0);
}

}  // namespace
}  // namespace lumok::test
