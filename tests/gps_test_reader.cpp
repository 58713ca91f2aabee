#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "gps_test_support.h"
#include "platform/serial_port.h"
#include "platform/serial_port_table.h"
#include "platform_test_pseudo_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace lumok {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using test::Sentence;
using test::WaitUntil;

constexpr std::int32_t kPortIndex = 3;  // "COM3:", pointed at the pseudo-terminal

class GpsReaderOnPseudoTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(line_.IsOpen());
        platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], line_.Device());
        control_.portIndex = kPortIndex;
        control_.baudRate = 4800;
    }
    void TearDown() override {
        StopGpsReader(control_);
        if (writer_.joinable()) {
            writer_.join();
        }
        platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "");
        platform::SetSerialTimeoutDivisor(1);
    }

    void WriteInBackground(std::string bytes, int baud) {
        writer_ = std::thread([this, bytes = std::move(bytes), baud] { line_.WritePaced(bytes, baud); });
    }
    GpsReading Reading() { return CopyGpsReading(control_.reading); }

    test::PseudoTerminal line_;
    GpsReaderControl control_;
    std::thread writer_;
};

TEST_F(GpsReaderOnPseudoTerminal, DecodesSentencesAt4800Baud) {
    StartGpsReader(control_);
    WriteInBackground("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n" +
                          Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                          Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
                      4800);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 3; }));
    const GpsReading reading = Reading();
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(reading.speed, 41.4848, 1e-9);
    EXPECT_EQ(reading.utcSecond, 20);
    EXPECT_DOUBLE_EQ(reading.altitude, 545.4);
    EXPECT_EQ(reading.fixMode, 3);
    EXPECT_EQ(control_.openCount, 1);  // every sentence was used: the port stayed open
    EXPECT_GE(control_.readCount, 3);
    EXPECT_EQ(control_.stopped, 0);
}

// The whole cold start of the u-blox fixture at full speed; every GLL makes the reader reopen the port.
TEST_F(GpsReaderOnPseudoTerminal, DecodesAReceiverStreamAt115200Baud) {
    control_.baudRate = 115200;
    StartGpsReader(control_);
    WriteInBackground(test::ReadFixture("gps_neo6m_cold_start.nmea"), 115200);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 304 - 40; }));
    ASSERT_TRUE(WaitUntil([&] { return control_.openCount == 41; }));  // after the last GLL
    const GpsReading reading = Reading();
    EXPECT_NEAR(reading.latitude, 48 + 7.12355 / 60, 1e-12);
    EXPECT_NEAR(reading.longitude, 11 + 31.56695 / 60, 1e-12);
    EXPECT_EQ(reading.utcSecond, 42);
    EXPECT_EQ(reading.fixMode, 3);
    EXPECT_EQ(reading.satellitesInView, 11);
    EXPECT_EQ(reading.prn[10], 10);
}

// 100 empty reads frame nothing: the fix is cleared, the position kept, the port reopened.
TEST_F(GpsReaderOnPseudoTerminal, SilentLineClearsTheFix) {
    platform::SetSerialTimeoutDivisor(52);  // 10 ms a byte instead of 520
    StartGpsReader(control_);
    line_.Write(Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 0; }));
    const GpsReading reading = Reading();
    EXPECT_EQ(reading.fixQuality, 0);
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    EXPECT_TRUE(WaitUntil([&] { return control_.openCount == 2; }));
    // Once the receiver speaks again, the reader reads on.
    line_.Write(Sentence("GPGSA,A,2,04,05,,09,,,,,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 2; }));
}

// A receiver that stops talking loses its fix three seconds after its last sentence, while the read (100 byte
// time-outs of 520 ms) is still waiting; the position stays and the port stays open.
TEST_F(GpsReaderOnPseudoTerminal, FixWithoutANewSentenceLastsThreeSeconds) {
    StartGpsReader(control_);
    line_.Write(Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 2; }));
    const Clock::time_point lastSentence = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 0; }));
    EXPECT_GE(Clock::now() - lastSentence, milliseconds(2500));  // not at once
    const GpsReading reading = Reading();
    EXPECT_EQ(reading.fixQuality, 0);
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    EXPECT_EQ(control_.openCount, 1);
    // The receiver speaks again: its next sentence brings the fix back.
    line_.Write(Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 3; }));
}

// A sentence it cannot use closes the port; a port that then no longer opens gives no sentence either, and the
// fix goes after its three seconds all the same.
TEST_F(GpsReaderOnPseudoTerminal, FixOfAPortThatNoLongerOpensLastsThreeSeconds) {
    StartGpsReader(control_);
    line_.Write(Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 1; }));
    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "/dev/lumok-receiver-unplugged");
    line_.Write(Sentence("GPGLL,4916.45,N,12311.12,W,225444,A"));
    ASSERT_TRUE(WaitUntil([&] { return control_.openCount > 2; }));  // opening fails, round after round
    EXPECT_EQ(Reading().fixMode, 3);
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 0; }));
    EXPECT_EQ(control_.goodCount, 1);
}

TEST_F(GpsReaderOnPseudoTerminal, ClosedWriterMakesTheReaderTryAgainAndAgain) {
    StartGpsReader(control_);
    line_.Write(Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 1; }));
    // The device goes with its writer. The mapping moves first: a pseudo-terminal's number is soon another's.
    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "/dev/lumok-receiver-unplugged");
    line_.CloseWriter();
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 0; }));
    ASSERT_TRUE(WaitUntil([&] { return control_.openCount > 5; }));  // opening fails, round after round
    EXPECT_EQ(control_.goodCount, 1);
    const Clock::time_point start = Clock::now();
    StopGpsReader(control_);
    EXPECT_LT(Clock::now() - start, milliseconds(500));
    EXPECT_EQ(control_.stopped, 1);
}

TEST_F(GpsReaderOnPseudoTerminal, StopEndsAReadThatIsWaiting) {
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.readCount == 1; }));
    std::this_thread::sleep_for(milliseconds(700));  // the read is waiting for bytes on a silent line
    EXPECT_EQ(control_.readCount, 1);
    const Clock::time_point start = Clock::now();
    StopGpsReader(control_);
    const auto waited = Clock::now() - start;
    EXPECT_LT(waited, milliseconds(1500));  // at most one byte's time-out, not 100 of them
    EXPECT_FALSE(control_.thread.joinable());
    EXPECT_EQ(control_.stopped, 1);
    EXPECT_EQ(control_.quitRequest, 0);
}

TEST_F(GpsReaderOnPseudoTerminal, StartAfterStopRunsANewReader) {
    StartGpsReader(control_);
    line_.Write(Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 1; }));
    StopGpsReader(control_);
    ASSERT_FALSE(control_.thread.joinable());

    StartGpsReader(control_);
    EXPECT_TRUE(control_.thread.joinable());
    EXPECT_EQ(Reading().fixMode, 0);  // cleared by the start
    line_.Write(Sentence("GPGSA,A,2,04,05,,09,,,,,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 1 && Reading().fixMode == 2; }));
    EXPECT_EQ(control_.openCount, 1);
}

TEST_F(GpsReaderOnPseudoTerminal, StartWhileRunningKeepsTheThread) {
    StartGpsReader(control_);
    const std::thread::id first = control_.thread.get_id();
    line_.Write(Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 1; }));
    StartGpsReader(control_);
    EXPECT_EQ(control_.thread.get_id(), first);
    EXPECT_EQ(control_.goodCount, 0);
    EXPECT_EQ(Reading().fixMode, 0);
}

// A reader that is no longer enabled finishes its read, then closes the port even after a good sentence, reads
// nothing more and opens the port again once it is enabled.
TEST_F(GpsReaderOnPseudoTerminal, DisabledReaderClosesThePortUntilEnabledAgain) {
    StartGpsReader(control_);
    line_.Write(Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 1 && control_.readCount == 2; }));
    control_.enabled = 0;
    line_.Write(Sentence("GPGSA,A,2,04,05,,09,,,,,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 2; }));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(control_.readCount, 2);
    EXPECT_EQ(control_.openCount, 1);
    EXPECT_EQ(Reading().fixMode, 2);

    control_.enabled = 1;
    ASSERT_TRUE(WaitUntil([&] { return control_.openCount == 2; }));
    line_.Write(Sentence("GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99"));
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 3 && Reading().fixMode == 1; }));
}

// Each GLL closes the port; the 999 of them take openings 1 to 999, so the first GGA is read in opening 1000,
// after which the port is closed once more and the second GGA needs opening 1001.
TEST_F(GpsReaderOnPseudoTerminal, ClosesOnceAfterOneThousandOpeningsAndGoesOn) {
    StartGpsReader(control_);
    std::string bytes;
    for (int n = 0; n < 999; ++n) {
        bytes += Sentence("GPGLL,4916.45,N,12311.12,W,225444,A");
    }
    bytes += Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    bytes += Sentence("GPGGA,123521,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    WriteInBackground(bytes, 2'000'000);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 2; }, milliseconds(60000)));
    EXPECT_EQ(control_.openCount, 1001);
    EXPECT_EQ(Reading().utcSecond, 21);
}

TEST_F(GpsReaderOnPseudoTerminal, PortNoneIsNeverOpened) {
    control_.portIndex = 0;
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.openCount > 3; }));
    EXPECT_EQ(control_.readCount, 0);
    EXPECT_EQ(Reading(), GpsReading{});
}

TEST_F(GpsReaderOnPseudoTerminal, PortTest) {
    platform::SerialPort port;
    std::string message;
    EXPECT_TRUE(TestGpsPort(kGpsPortNames[kPortIndex], 4800, port, message));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(message, "");
    port.Close();

    for (const std::string_view name : {kGpsPortNames[0], std::string_view("COM12:")}) {
        EXPECT_FALSE(TestGpsPort(name, 4800, port, message)) << name;
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(message, "SetCommState Error");
    }
}

TEST(GpsPortTables, NamesAndSpeeds) {
    EXPECT_EQ(kGpsPortNames.front(), "NONE");
    EXPECT_EQ(kGpsPortNames.back(), "COM10:");
    EXPECT_EQ(GpsPortName(10), "COM10:");
    EXPECT_EQ(GpsPortName(11), "NONE");
    EXPECT_EQ(GpsPortName(-1), "NONE");
    EXPECT_EQ(kGpsSpeeds[3].baud, 4800);
    EXPECT_EQ(kGpsSpeeds.back().text, "115200");
    EXPECT_EQ(kGpsSpeeds.back().baud, 115200);
}

}  // namespace
}  // namespace lumok
