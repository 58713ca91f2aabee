#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "gps_test_support.h"
#include "platform/serial_port.h"
#include "platform/serial_port_table.h"
#include "platform_test_files.h"
#include "platform_test_pseudo_terminal.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace lumok {
namespace {

using std::chrono::milliseconds;
using test::FreeLoopbackPort;
using test::WaitUntil;

constexpr std::int32_t kPortIndex = 5;  // "COM5:", pointed at the test's gpsd
constexpr const char* kGpsdProgram = "/usr/sbin/gpsd";

// The real gpsd in the foreground, reading pseudo-terminals as its devices, listening on a private port of
// 127.0.0.1 with its control socket in a private folder; it never opens another device and never writes to
// these. Where the system allows it, gpsd also gets its own System V IPC namespace (its shared-memory
// exports for time and position then reach nobody) and an empty /run of its own (no time server's or system
// bus's socket to find); the system bus is pointed at a path that does not exist in any case.
class TestGpsd {
public:
    TestGpsd(const std::vector<std::string>& devices, std::uint16_t port, const std::filesystem::path& folder) {
        const std::string portText = std::to_string(port);
        const std::string controlSocket = (folder / "gpsd.sock").string();
        const std::string bus = "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string();
        std::vector<std::string> arguments{"gpsd", "-N", "-n", "-b", "-p", "-S", portText, "-F", controlSocket};
        arguments.insert(arguments.end(), devices.begin(), devices.end());
        std::vector<std::string> environment{bus, "PATH=/usr/sbin:/usr/bin:/bin"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const std::string log = (folder / "gpsd.log").string();
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // Its complaints (no system bus) go to a file of the folder, not into the test's output.
            const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(logFile, STDERR_FILENO);
            if (unshare(CLONE_NEWIPC | CLONE_NEWNS) == 0) {
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
                mount("tmpfs", "/run", "tmpfs", MS_NOSUID | MS_NODEV, "size=1m");
            } else {
                unshare(CLONE_NEWIPC);
            }
            execve(kGpsdProgram, argv.data(), envp.data());
            _exit(127);
        }
    }
    ~TestGpsd() { Stop(); }
    TestGpsd(const TestGpsd&) = delete;
    TestGpsd& operator=(const TestGpsd&) = delete;

    bool Started() const { return pid_ > 0; }

    // SIGTERM to our gpsd's process id, then SIGKILL if it has not ended within two seconds.
    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        const bool ended = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, milliseconds(2000));
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// The reader's control aimed at the port pointed at the test's gpsd.
void ReadThroughTheTestPort(GpsReaderControl& control) {
    control.portIndex = kPortIndex;
    control.baudRate = 9600;
}

// "Test GPS" on the port pointed at the test's gpsd, asked again until gpsd answers (15 s at most).
bool PortTestedWhenGpsdAnswers(std::string& message) {
    return WaitUntil(
        [&] {
            platform::SerialPort unused;
            return TestGpsPort(kGpsPortNames[kPortIndex], 9600, unused, message);
        },
        milliseconds(15000));
}

TEST(RealGpsd, ReadingBecomesWhatTheReceiverSends) {
    ASSERT_TRUE(std::filesystem::exists(kGpsdProgram)) << "scripts/setup installs the gpsd package";
    test::PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    const std::filesystem::path folder = test::MakeTemporaryFolder("lumok-gpsd");
    ASSERT_FALSE(folder.empty());
    const std::uint16_t port = FreeLoopbackPort();
    ASSERT_NE(port, 0);

    // The receiver talks from the start, so that gpsd recognises it; second after second, as a receiver does.
    std::atomic<bool> talking{true};
    const std::string stream = test::ReadFixture("gps_m8_multi_gnss.nmea");
    std::thread receiver([&] {
        while (talking) {
            line.WritePaced(stream.substr(0, stream.size() / 20), 115200);  // one second of the receiver
            std::this_thread::sleep_for(milliseconds(100));
        }
    });
    TestGpsd gpsd({line.Device()}, port, folder);
    ASSERT_TRUE(gpsd.Started());

    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "gpsd://127.0.0.1:" + std::to_string(port));
    std::string message;
    const bool tested = PortTestedWhenGpsdAnswers(message);
    EXPECT_TRUE(tested) << message;

    GpsReaderControl control;
    ReadThroughTheTestPort(control);
    if (tested) {
        StartGpsReader(control);
        EXPECT_TRUE(WaitUntil([&] {
            const GpsReading reading = CopyGpsReading(control.reading);
            return reading.fixMode == 3 && reading.satellitesInView == 17 && reading.prn[15] == 81;
        }));
        StopGpsReader(control);
        const GpsReading reading = CopyGpsReading(control.reading);
        EXPECT_NEAR(reading.latitude, 47 + 17.11437 / 60, 1e-12);  // "$GNRMC,083540.00,A,4717.11437,N,..."
        EXPECT_NEAR(reading.longitude, 8 + 33.91522 / 60, 1e-12);
        EXPECT_EQ(reading.utcSecond, 40);
        EXPECT_DOUBLE_EQ(reading.altitude, 499.6);
        EXPECT_EQ(reading.satellitesUsed[8], 65);
    }
    gpsd.Stop();
    talking = false;
    receiver.join();
    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "");
    std::filesystem::remove_all(folder);
}

// A receiver that talks from the start, second after second, as long as the test wants it to.
class TalkingReceiver {
public:
    TalkingReceiver(test::PseudoTerminal& line, std::string second)
        : thread_([this, &line, second = std::move(second)] {
              while (talking_) {
                  line.WritePaced(second, 115200);
                  std::this_thread::sleep_for(milliseconds(100));
              }
          }) {}
    ~TalkingReceiver() {
        talking_ = false;
        thread_.join();
    }
    TalkingReceiver(const TalkingReceiver&) = delete;
    TalkingReceiver& operator=(const TalkingReceiver&) = delete;

private:
    std::atomic<bool> talking_{true};
    std::thread thread_;
};

// gpsd serving two receivers: a port that names one of them reads that receiver alone, never the other's
// sentences.
TEST(RealGpsd, PortOfOneDeviceReadsThatReceiverOnly) {
    ASSERT_TRUE(std::filesystem::exists(kGpsdProgram)) << "scripts/setup installs the gpsd package";
    test::PseudoTerminal first;
    test::PseudoTerminal second;
    ASSERT_TRUE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    const std::filesystem::path folder = test::MakeTemporaryFolder("lumok-gpsd");
    ASSERT_FALSE(folder.empty());
    const std::uint16_t port = FreeLoopbackPort();
    ASSERT_NE(port, 0);

    const std::string multiSystem = test::ReadFixture("gps_m8_multi_gnss.nmea");
    const std::string withoutGsa = test::ReadFixture("gps_no_gsa_gga_fix.nmea");
    // "$GPGGA,152001.00,3751.65001,S,14507.36001,E,...": the other receiver's first second.
    const std::string withoutGsaSecond = withoutGsa.substr(0, withoutGsa.size() / 3);
    {
        TalkingReceiver one(first, multiSystem.substr(0, multiSystem.size() / 20));
        TalkingReceiver other(second, withoutGsaSecond);
        TestGpsd gpsd({first.Device(), second.Device()}, port, folder);
        ASSERT_TRUE(gpsd.Started());

        platform::SetSerialPortDevice(kGpsPortNames[kPortIndex],
                                      "gpsd://127.0.0.1:" + std::to_string(port) + second.Device());
        std::string message;
        const bool tested = PortTestedWhenGpsdAnswers(message);
        EXPECT_TRUE(tested) << message;

        GpsReaderControl control;
        ReadThroughTheTestPort(control);
        if (tested) {
            StartGpsReader(control);
            // Both receivers talk all the while; ten of the watched one's seconds are read.
            EXPECT_TRUE(WaitUntil([&] { return control.goodCount >= 50; }, milliseconds(30000)));
            StopGpsReader(control);
            const GpsReading reading = CopyGpsReading(control.reading);
            EXPECT_NEAR(reading.latitude, -(37 + 51.65001 / 60), 1e-12);
            EXPECT_NEAR(reading.longitude, 145 + 7.36001 / 60, 1e-12);
            EXPECT_EQ(reading.fixMode, 3);  // from its GGA: it sends no GSA
            EXPECT_EQ(reading.satellitesInUse, 4);
            EXPECT_EQ(reading.satellitesInView, 6);  // not the other's 17
            EXPECT_EQ(reading.prn[10], 0);
        }
        gpsd.Stop();
    }
    platform::SetSerialPortDevice(kGpsPortNames[kPortIndex], "");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lumok
