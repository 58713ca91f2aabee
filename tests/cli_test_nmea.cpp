#include "cli/nmea_command.h"
#include "cli_test_support.h"
#include "gps/gps_reader.h"
#include "gps_test_fake_gpsd.h"
#include "gps_test_support.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace lumok {
namespace {

using test::FakeGpsd;
using test::Sentence;

// The reader on gpsd at the given address, its rows until one holds the fix, then an interrupt, as from the
// keyboard.
TEST(CliNmea, FollowsGpsdAtAnAddressWithoutAPortLine) {
    FakeGpsd gpsd({Sentence("GNGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                       Sentence("GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
                   FakeGpsd::AfterSentences::kKeepSilent});
    ASSERT_TRUE(gpsd.IsListening());
    // To the command's own thread, whose handler notes it.
    const pthread_t command = pthread_self();
    // Once the reader has decoded both sentences, the rows of the next whole seconds hold them; a loaded machine
    // may take long to get there.
    GpsReaderControl reader;
    std::thread interrupt([command, &reader] {
        test::WaitUntil([&reader] { return reader.goodCount.load() >= 2; }, std::chrono::milliseconds(30000));
        // Less than the 3 s after which a fix without a new sentence is cleared.
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        pthread_kill(command, SIGINT);
    });
    const test::CommandRun run =
        test::RunCommand([&reader](int argc, char** argv) { return RunNmeaCommandOn(argc, argv, reader); },
                         {"--gpsd", "127.0.0.1:" + std::to_string(gpsd.Port())});
    interrupt.join();
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.rows.size(), 1u);
    const std::vector<std::string>& last = run.rows.back();
    ASSERT_EQ(last.size(), 14u);
    EXPECT_EQ(last[0], "");
    EXPECT_EQ(last[1], "12:35:20.00");
    EXPECT_NEAR(std::stod(last[2]), 48.1173, 1e-9);
    EXPECT_EQ(last[8], "3");
    EXPECT_EQ(gpsd.FirstRequest(), "?WATCH={\"enable\":true,\"nmea\":true};");
}

// --gpsd HOST:PORT/DEVICE asks gpsd for that device's sentences alone; its port test wants the device listed.
TEST(CliNmea, FollowsOneOfGpsdsDevices) {
    FakeGpsd gpsd({Sentence("GNGGA,123521,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
                   FakeGpsd::AfterSentences::kKeepSilent});
    ASSERT_TRUE(gpsd.IsListening());
    const pthread_t command = pthread_self();
    GpsReaderControl reader;
    std::thread interrupt([command, &reader] {
        test::WaitUntil([&reader] { return reader.goodCount.load() >= 1; }, std::chrono::milliseconds(30000));
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        pthread_kill(command, SIGINT);
    });
    const test::CommandRun run =
        test::RunCommand([&reader](int argc, char** argv) { return RunNmeaCommandOn(argc, argv, reader); },
                         {"--gpsd", "127.0.0.1:" + std::to_string(gpsd.Port()) + "/dev/ttyACM0"});
    interrupt.join();
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.rows.size(), 1u);
    EXPECT_EQ(run.rows.back()[1], "12:35:21.00");
    EXPECT_EQ(run.rows.back()[8], "3");  // GGA's quality with an altitude: no GSA was sent
    EXPECT_EQ(gpsd.LastRequest(), "?WATCH={\"enable\":true,\"nmea\":true,\"device\":\"/dev/ttyACM0\"};");
}

// gpsd that does not list the device fails the port test.
TEST(CliNmea, GpsdWithoutTheDeviceFailsThePortTest) {
    FakeGpsd gpsd({"", FakeGpsd::AfterSentences::kKeepSilent});
    ASSERT_TRUE(gpsd.IsListening());
    testing::internal::CaptureStderr();
    const test::CommandRun run =
        test::RunCommand(RunNmeaCommand, {"--gpsd", "127.0.0.1:" + std::to_string(gpsd.Port()) + "/dev/ttyUSB7"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lumok-cli nmea: SetCommState Error\n");
    EXPECT_EQ(run.status, 1);
}

// The last row of each capture: its fix mode (from GGA or RMC where no GSA is sent) and its counts in view and
// in use (every system's groups; the GSA lists where they are sent).
TEST(CliNmea, ShowsTheFixModeAndCountsOfEveryReceiverPattern) {
    struct Case {
        std::string file;
        std::string fixMode;
        std::string inView;
        std::string inUse;
    };
    const Case cases[] = {
        {"gps_no_gsa_gga_fix.nmea", "3", "6", "4"},     {"gps_no_gsa_two_dimensional.nmea", "1", "0", "0"},
        {"gps_rmc_only.nmea", "1", "3", "0"},           {"gps_rtk_eight_decimals.nmea", "3", "0", "24"},
        {"gps_beidou_bd_talker.nmea", "3", "16", "11"}, {"gps_quectel_pq_talker.nmea", "3", "22", "12"},
        {"gps_navic_nmea410.nmea", "3", "7", "6"},
    };
    for (const Case& c : cases) {
        const test::CommandRun run = test::RunCommand(RunNmeaCommand, {std::string(LUMOK_TEST_DATA) + "/" + c.file});
        EXPECT_EQ(run.status, 0) << c.file;
        ASSERT_GE(run.rows.size(), 1u) << c.file;
        const std::vector<std::string>& last = run.rows.back();
        ASSERT_EQ(last.size(), 14u) << c.file;
        EXPECT_EQ(last[8], c.fixMode) << c.file;
        EXPECT_EQ(last[9], c.inView) << c.file;
        EXPECT_EQ(last[10], c.inUse) << c.file;
    }
    // An RTK position to every digit sent: "4134.49953622,N".
    const test::CommandRun rtk =
        test::RunCommand(RunNmeaCommand, {std::string(LUMOK_TEST_DATA) + "/gps_rtk_eight_decimals.nmea"});
    ASSERT_FALSE(rtk.rows.empty());
    EXPECT_NEAR(std::stod(rtk.rows.back()[2]), 41 + 34.49953622 / 60, 1e-12);
}

TEST(CliNmea, RefusesAGpsdAddressItCannotRead) {
    for (const char* address : {"127.0.0.1:0", ":2947", "127.0.0.1:port"}) {
        EXPECT_EQ(test::RunCommand(RunNmeaCommand, {"--gpsd", address}).status, 2) << address;
    }
    EXPECT_EQ(test::RunCommand(RunNmeaCommand, {"--gpsd", "127.0.0.1:2947", "--speed", "4800"}).status, 2);
}

// gpsd that does not answer fails the port test, as a missing receiver does.
TEST(CliNmea, GpsdThatIsNotThereFailsThePortTest) {
    const std::uint16_t port = test::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    testing::internal::CaptureStderr();
    const test::CommandRun run = test::RunCommand(RunNmeaCommand, {"--gpsd", "127.0.0.1:" + std::to_string(port)});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lumok-cli nmea: SetCommState Error\n");
    EXPECT_EQ(run.status, 1);
}

// A directory opens for reading but yields no byte: the command says why it failed.
TEST(CliNmea, AFileThatCannotBeReadIsNamedWithTheReason) {
    testing::internal::CaptureStderr();
    const test::CommandRun run = test::RunCommand(RunNmeaCommand, {LUMOK_TEST_DATA});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("lumok-cli nmea: cannot read '") + LUMOK_TEST_DATA + "': Is a directory\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace lumok
