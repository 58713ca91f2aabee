#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "gps/gpsd_address.h"
#include "gps/gpsd_link.h"
#include "gps_test_fake_gpsd.h"
#include "gps_test_support.h"
#include "platform/serial_port.h"
#include "platform/serial_port_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace lumok {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using test::FakeGpsd;
using test::Sentence;
using test::WaitUntil;

TEST(GpsdAddressOf, ReadsTheAddressesAPortLineMayName) {
    struct Case {
        std::string name;
        std::string device;
        std::optional<std::string> host;
        std::uint16_t port;
        std::string watched;  // the device path that is watched; empty for all
    };
    const Case cases[] = {
        {"gpsd alone", "gpsd", "localhost", 2947, ""},
        {"host and port", "gpsd://192.168.1.20:3000", "192.168.1.20", 3000, ""},
        {"host without port", "gpsd://pi.local", "pi.local", 2947, ""},
        {"trailing slash", "gpsd://pi.local:2948/", "pi.local", 2948, ""},
        {"IPv6 with port", "gpsd://[::1]:2950", "::1", 2950, ""},
        {"IPv6 without port", "gpsd://[fe80::1]", "fe80::1", 2947, ""},
        {"one device after the port", "gpsd://pi.local:2947/dev/ttyACM0", "pi.local", 2947, "/dev/ttyACM0"},
        {"one device without a port", "gpsd://pi.local/dev/serial/by-id/usb-u-blox", "pi.local", 2947,
         "/dev/serial/by-id/usb-u-blox"},
        {"one device of IPv6", "gpsd://[::1]:2950/dev/ttyUSB1", "::1", 2950, "/dev/ttyUSB1"},
        {"device path", "/dev/ttyUSB0", std::nullopt, 0, ""},
        {"empty host", "gpsd://:2947", std::nullopt, 0, ""},
        {"empty host before a device", "gpsd:///dev/ttyACM0", std::nullopt, 0, ""},
        {"empty port", "gpsd://pi.local:", std::nullopt, 0, ""},
        {"port zero", "gpsd://pi.local:0", std::nullopt, 0, ""},
        {"port too large", "gpsd://pi.local:65536", std::nullopt, 0, ""},
        {"port not a number", "gpsd://pi.local:29x/dev/ttyACM0", std::nullopt, 0, ""},
        {"control character in the device", "gpsd://pi.local:2947/dev/tty\nACM0", std::nullopt, 0, ""},
        {"other scheme", "tcp://pi.local:2947", std::nullopt, 0, ""},
        {"gpsd in another case", "GPSD", std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        const std::optional<GpsdAddress> address = GpsdAddressOf(c.device);
        ASSERT_EQ(address.has_value(), c.host.has_value()) << c.name;
        if (address) {
            EXPECT_EQ(address->host, *c.host) << c.name;
            EXPECT_EQ(address->port, c.port) << c.name;
            EXPECT_EQ(address->device, c.watched) << c.name;
        }
    }
}

TEST(GpsdWatchRequest, AsksForEveryReceiverOrForOne) {
    EXPECT_EQ(GpsdWatchRequest(""), "?WATCH={\"enable\":true,\"nmea\":true};\n");
    EXPECT_EQ(GpsdWatchRequest("/dev/ttyACM0"),
              "?WATCH={\"enable\":true,\"nmea\":true,\"device\":\"/dev/ttyACM0\"};\n");
    // A path is sent as a JSON string.
    EXPECT_EQ(GpsdWatchRequest("/dev/a\"b\\c"),
              "?WATCH={\"enable\":true,\"nmea\":true,\"device\":\"/dev/a\\\"b\\\\c\"};\n");
}

TEST(ListsADevice, OnlyADeviceListWithADevice) {
    EXPECT_TRUE(ListsADevice("{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/pts/3\"}]}"));
    EXPECT_TRUE(ListsADevice("{ \"class\" : \"DEVICES\", \"devices\" : [ {\"path\":\"/dev/ttyACM0\"} ] }"));
    EXPECT_FALSE(ListsADevice("{\"class\":\"DEVICES\",\"devices\":[]}"));
    EXPECT_FALSE(ListsADevice("{\"class\":\"WATCH\",\"enable\":true,\"devices\":[{\"path\":\"x\"}]}"));
    EXPECT_FALSE(ListsADevice("{\"class\":\"DEVICES\",\"devices\":["));
    const std::string two =
        "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/ttyACM0\"},"
        "{\"class\":\"DEVICE\",\"path\":\"/dev/ttyUSB1\"}]}";
    EXPECT_TRUE(ListsADevice(two, "/dev/ttyUSB1"));
    EXPECT_TRUE(ListsADevice(two, "/dev/ttyACM0"));
    EXPECT_FALSE(ListsADevice(two, "/dev/ttyUSB"));
    EXPECT_FALSE(ListsADevice("{\"class\":\"DEVICES\",\"devices\":[]}", "/dev/ttyACM0"));
}

constexpr std::int32_t kPortIndex = 4;  // "COM4:", pointed at the fake gpsd
// The reader's gentle pace for a gpsd that is not there.
constexpr milliseconds kPauseBetweenGpsdOpenings{500};

std::string Address(std::uint16_t port) { return "gpsd://127.0.0.1:" + std::to_string(port); }

// A receiver's second, as gpsd passes it on, with a sentence the decoder does not use in it.
std::string ReceiverSecond(int second) {
    const std::string time = "1200" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ".00";
    return Sentence("GNRMC," + time + ",A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") +
           Sentence("GNGGA," + time + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
           Sentence("GNGLL,4807.038,N,01131.000,E," + time + ",A,A") +
           Sentence("GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
}

class GpsdPort : public ::testing::Test {
protected:
    void SetUp() override {
        control_.portIndex = kPortIndex;
        control_.baudRate = 4800;
    }
    void TearDown() override {
        StopGpsReader(control_);
        platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "");
        platform::SetSerialTimeoutDivisor(1);
    }
    void PointPortAt(std::uint16_t port) { platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], Address(port)); }
    bool Test(std::string& message) {
        platform::SerialPort port;
        const bool passed = TestGpsPort(kGpsPortNames[kPortIndex], 4800, port, message);
        EXPECT_FALSE(port.IsOpen());
        return passed;
    }
    GpsReading Reading() { return CopyGpsReading(control_.reading); }

    GpsReaderControl control_;
};

TEST_F(GpsdPort, PortTestPassesWhenGpsdReportsADevice) {
    FakeGpsd gpsd({ReceiverSecond(1), FakeGpsd::AfterSentences::kKeepSilent});
    ASSERT_TRUE(gpsd.IsListening());
    PointPortAt(gpsd.Port());
    std::string message;
    EXPECT_TRUE(Test(message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(gpsd.FirstRequest(), "?WATCH={\"enable\":true,\"nmea\":true};");
}

TEST_F(GpsdPort, PortTestFailsWithoutADeviceOrWithoutGpsd) {
    std::string message;
    {
        FakeGpsd gpsd({ReceiverSecond(1), FakeGpsd::AfterSentences::kKeepSilent, false});
        PointPortAt(gpsd.Port());
        EXPECT_FALSE(Test(message));
        EXPECT_EQ(message, "SetCommState Error");
    }
    // Nothing listens on the port once the fake is gone.
    message.clear();
    EXPECT_FALSE(Test(message));
    EXPECT_EQ(message, "SetCommState Error");
}

// A port that names one of gpsd's devices passes its test only when gpsd lists that device, and the reader asks
// gpsd for that device's sentences alone.
TEST_F(GpsdPort, PortOfOneDeviceWatchesThatDevice) {
    FakeGpsd gpsd({ReceiverSecond(6), FakeGpsd::AfterSentences::kKeepSilent});
    std::string message;
    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], Address(gpsd.Port()) + "/dev/ttyUSB9");
    EXPECT_FALSE(Test(message));  // the fake lists /dev/ttyACM0 only
    EXPECT_EQ(message, "SetCommState Error");
    message.clear();
    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], Address(gpsd.Port()) + "/dev/ttyACM0");
    EXPECT_TRUE(Test(message));
    EXPECT_EQ(message, "");
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 3 && gpsd.Connections() == 3; }));
    EXPECT_EQ(Reading().utcSecond, 6);
    EXPECT_EQ(gpsd.FirstRequest(), "?WATCH={\"enable\":true,\"nmea\":true,\"device\":\"/dev/ttyUSB9\"};");
    EXPECT_EQ(gpsd.LastRequest(), "?WATCH={\"enable\":true,\"nmea\":true,\"device\":\"/dev/ttyACM0\"};");
}

// gpsd's own lines never reach the decoder, and a sentence that is not used keeps the connection.
TEST_F(GpsdPort, ReaderDecodesTheSentencesGpsdPassesOn) {
    FakeGpsd gpsd({ReceiverSecond(1) + ReceiverSecond(2), FakeGpsd::AfterSentences::kKeepSilent});
    PointPortAt(gpsd.Port());
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 6; }));
    const GpsReading reading = Reading();
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(reading.longitude, 11.516666, 1e-6);
    EXPECT_EQ(reading.utcSecond, 2);
    EXPECT_EQ(reading.fixMode, 3);
    EXPECT_DOUBLE_EQ(reading.altitude, 545.4);
    EXPECT_EQ(control_.openCount, 1);
    EXPECT_EQ(gpsd.Connections(), 1);
    EXPECT_EQ(gpsd.FirstRequest(), "?WATCH={\"enable\":true,\"nmea\":true};");
}

// A closed connection is opened again in the next round; each connection brings its sentences.
TEST_F(GpsdPort, ReaderReconnectsAfterGpsdClosesTheConnection) {
    FakeGpsd gpsd({ReceiverSecond(7), FakeGpsd::AfterSentences::kClose});
    PointPortAt(gpsd.Port());
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return gpsd.Connections() >= 3 && control_.goodCount >= 9; }));
    EXPECT_GE(control_.openCount, 3);
    EXPECT_EQ(Reading().utcSecond, 7);
}

// 100 empty reads from a silent gpsd clear the fix and make the reader connect again.
TEST_F(GpsdPort, SilentGpsdClearsTheFixAndIsAskedAgain) {
    platform::SetSerialTimeoutDivisor(52);
    FakeGpsd gpsd(
        {{ReceiverSecond(3), FakeGpsd::AfterSentences::kKeepSilent}, {"", FakeGpsd::AfterSentences::kKeepSilent}}, 0);
    PointPortAt(gpsd.Port());
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 3; }));
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 0; }));
    const GpsReading reading = Reading();
    EXPECT_EQ(reading.fixQuality, 0);
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);  // the position stays
    EXPECT_EQ(control_.goodCount, 3);
    ASSERT_TRUE(WaitUntil([&] { return gpsd.Connections() == 2; }));
}

// A gpsd that answers and then passes on bytes without a "$" frames nothing on every connection: the reader
// connects again at the same gentle pace as to a gpsd that is not there, not thousands of times a second.
TEST_F(GpsdPort, ConnectionThatFramesNothingIsOpenedAgainAfterAPause) {
    FakeGpsd gpsd({std::string(150, 'x') + "\r\n", FakeGpsd::AfterSentences::kKeepSilent});
    PointPortAt(gpsd.Port());
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return gpsd.Connections() >= 2; }));
    const Clock::time_point start = Clock::now();
    const int connections = gpsd.Connections();
    std::this_thread::sleep_for(milliseconds(1200));
    const int connectedSince = gpsd.Connections() - connections;
    const auto pauses = (Clock::now() - start) / kPauseBetweenGpsdOpenings;
    EXPECT_GE(connectedSince, 1);
    EXPECT_LE(connectedSince, pauses + 1);
    EXPECT_EQ(control_.goodCount, 0);
}

// gpsd falls silent (stopped, or its receiver unplugged) but keeps the connection: three seconds after the last
// sentence the fix is gone, long before 100 empty reads would end the read; the position stays.
TEST_F(GpsdPort, FixOfASilentGpsdLastsThreeSeconds) {
    FakeGpsd gpsd({ReceiverSecond(3), FakeGpsd::AfterSentences::kKeepSilent});
    PointPortAt(gpsd.Port());
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 3; }));
    const Clock::time_point lastSentence = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return Reading().fixMode == 0; }));
    // Not at once (the bound leaves room for this thread's own late look at the count).
    EXPECT_GE(Clock::now() - lastSentence, milliseconds(2500));
    const GpsReading reading = Reading();
    EXPECT_EQ(reading.fixQuality, 0);
    EXPECT_NEAR(reading.latitude, 48.1173, 1e-9);
    EXPECT_EQ(gpsd.Connections(), 1);  // the connection was kept
}

// gpsd goes away: the reader keeps asking, at a gentle pace, and reads on once gpsd is back on its port.
TEST_F(GpsdPort, ReaderSurvivesGpsdGoingAwayAndComingBack) {
    // Held while gpsd is away: other tests on the machine take free ports all the time.
    const std::uint16_t port = test::FreeLoopbackPort();
    auto gpsd =
        std::make_unique<FakeGpsd>(FakeGpsd::Session{ReceiverSecond(4), FakeGpsd::AfterSentences::kKeepSilent}, port);
    ASSERT_TRUE(gpsd->IsListening());
    PointPortAt(port);
    StartGpsReader(control_);
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 3; }));
    gpsd.reset();
    ASSERT_TRUE(WaitUntil([&] { return control_.openCount >= 3; }));
    // Not a hundred a second: at most one opening per pause and one at the window's start, counted over the
    // time that really passed, which a loaded machine stretches.
    const Clock::time_point start = Clock::now();
    const std::int32_t openings = control_.openCount;
    std::this_thread::sleep_for(milliseconds(600));
    const std::int32_t openedSince = control_.openCount - openings;
    const auto pauses = (Clock::now() - start) / kPauseBetweenGpsdOpenings;
    EXPECT_LE(openedSince, pauses + 1);
    gpsd =
        std::make_unique<FakeGpsd>(FakeGpsd::Session{ReceiverSecond(5), FakeGpsd::AfterSentences::kKeepSilent}, port);
    ASSERT_TRUE(gpsd->IsListening());
    ASSERT_TRUE(WaitUntil([&] { return control_.goodCount == 6; }));
    EXPECT_EQ(Reading().utcSecond, 5);
}

TEST_F(GpsdPort, StopIsAnsweredWithinASecond) {
    struct Case {
        std::string name;
        bool gpsdThere;
    };
    for (const Case& c : {Case{"reading a silent gpsd", true}, Case{"waiting for an absent gpsd", false}}) {
        auto gpsd = std::make_unique<FakeGpsd>(FakeGpsd::Session{"", FakeGpsd::AfterSentences::kKeepSilent});
        PointPortAt(gpsd->Port());
        if (!c.gpsdThere) {
            gpsd.reset();
        }
        const Clock::time_point start = Clock::now();
        StartGpsReader(control_);
        EXPECT_LT(Clock::now() - start, milliseconds(100)) << c.name;  // the caller's thread never waits
        ASSERT_TRUE(WaitUntil([&] { return control_.openCount >= 1 && control_.readCount + control_.openCount >= 2; }))
            << c.name;
        std::this_thread::sleep_for(milliseconds(300));
        const Clock::time_point stop = Clock::now();
        StopGpsReader(control_);
        EXPECT_LT(Clock::now() - stop, milliseconds(1000)) << c.name;
        EXPECT_EQ(control_.stopped, 1) << c.name;
    }
}

}  // namespace
}  // namespace lumok
