#include "platform/program_directory.h"
#include "platform/serial_port.h"
#include "platform/serial_port_table.h"
#include "platform_test_pseudo_terminal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace lumok::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(SerialPortTable, LooksUpAPortInTheTableText) {
    const std::string table =
        "# receivers\n"
        "COM1: /dev/ttyUSB3\r\n"
        "  com2:\t/dev/serial/by-id/usb-u-blox_AG_GNSS receiver-if00  \n"
        "\n"
        "COM3:\n"
        "COM1: /dev/ttyS9\n";
    struct Case {
        const char* port;
        std::optional<std::string> device;
    };
    const Case cases[] = {
        {"COM1:", "/dev/ttyUSB3"},  // the first line naming a port counts
        {"Com1:", "/dev/ttyUSB3"},
        {"COM2:", "/dev/serial/by-id/usb-u-blox_AG_GNSS receiver-if00"},
        {"COM3:", ""},  // named without a device: opens nothing
        {"COM4:", std::nullopt},
        {"COM1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookUpSerialPortDevice(table, c.port), c.device) << c.port;
    }
}

TEST(SerialPortTable, ShippedTableNamesEveryPort) {
    std::ifstream file(*ProgramDirectory(kSerialPortTableFile));
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (int number = 1; number <= 10; ++number) {
        const std::string port = "COM" + std::to_string(number) + ":";
        const std::optional<std::string> device = LookUpSerialPortDevice(text, port);
        ASSERT_TRUE(device.has_value()) << port;
        EXPECT_EQ(SerialPortDevice(port), *device);
        EXPECT_EQ(device->rfind("/dev/", 0), 0u) << port;
    }
}

TEST(SerialPortTable, OnlyKnownNamesHaveDevices) {
    SetSerialPortDevice("COM7:", "/dev/pts/77");
    SetSerialPortDevice("NONE", "/dev/pts/78");
    SetSerialPortDevice("COM11:", "/dev/pts/79");
    EXPECT_EQ(SerialPortDevice("COM7:"), "/dev/pts/77");
    EXPECT_EQ(SerialPortDevice("com7:"), "/dev/pts/77");
    EXPECT_EQ(SerialPortDevice("NONE"), "");
    EXPECT_EQ(SerialPortDevice("COM11:"), "");
    EXPECT_EQ(SerialPortDevice(""), "");
    SetSerialPortDevice("COM7:", "");
    EXPECT_EQ(SerialPortDevice("COM7:"), "/dev/ttyUSB2");
    SetSerialPortDevice("NONE", "");
    SetSerialPortDevice("COM11:", "");
}

class SerialPortOnPseudoTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(line_.IsOpen());
        SetSerialPortDevice("COM5:", line_.Device());
    }
    void TearDown() override { SetSerialPortDevice("COM5:", ""); }

    test::PseudoTerminal line_;
};

TEST_F(SerialPortOnPseudoTerminal, OpensConfiguresAndReads) {
    SerialPort port = OpenSerialPort("COM5:");
    ASSERT_TRUE(port.IsOpen());
    for (const int baud : {600, 4800, 9600, 115200}) {
        EXPECT_TRUE(port.SetRate(baud)) << baud;
        EXPECT_TRUE(port.Configure(baud)) << baud;
    }
    EXPECT_FALSE(port.Configure(0));
    port.SetTimeouts({20, 500});
    line_.Write("$G");
    std::uint8_t byte = 0;
    ASSERT_TRUE(port.ReadByte(byte));
    EXPECT_EQ(byte, '$');
    ASSERT_TRUE(port.ReadByte(byte));
    EXPECT_EQ(byte, 'G');
}

// Rates outside termios' table go through the kernel's termios2 interface.
TEST_F(SerialPortOnPseudoTerminal, ConfiguresRatesOutsideTheTermiosTable) {
    SerialPort port = OpenSerialPort("COM5:");
    ASSERT_TRUE(port.IsOpen());
    for (const int baud : {14400, 56000}) {
        errno = 0;
        const bool set = port.SetRate(baud);
        // A kernel answers a terminal request it does not know with ENOTTY, which fails here; only
        // qemu's user-mode emulation (the arm64 run) answers ENOSYS, lacking the termios2 requests.
        if (!set && errno == ENOSYS) {
            GTEST_SKIP() << "the emulator lacks the termios2 requests";
        }
        EXPECT_TRUE(set) << baud;
        EXPECT_TRUE(port.Configure(baud)) << baud;
    }
}

// The reader's opening changes the rate alone; the port test leaves 8N1 raw bytes without flow control. A
// pseudo-terminal forces 8 bits without parity by itself, so the stop bits, flow control and line modes tell.
TEST_F(SerialPortOnPseudoTerminal, RateChangeKeepsTheModeAndTheTestSetsItWhole) {
    // Opened before the exclusive mark, so that the settings can be looked at from beside the port.
    const int observer = open(line_.Device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(observer, 0);
    termios cooked{};
    ASSERT_EQ(tcgetattr(observer, &cooked), 0);
    cooked.c_cflag |= CSTOPB | CRTSCTS;
    cooked.c_iflag |= IXON | IXOFF | ISTRIP;
    cooked.c_lflag |= ICANON | ECHO;
    cfsetispeed(&cooked, B1200);
    cfsetospeed(&cooked, B1200);
    ASSERT_EQ(tcsetattr(observer, TCSANOW, &cooked), 0);

    SerialPort port = OpenSerialPort("COM5:");
    ASSERT_TRUE(port.IsOpen());
    termios seen{};
    ASSERT_TRUE(port.SetRate(9600));
    ASSERT_EQ(tcgetattr(observer, &seen), 0);
    EXPECT_EQ(cfgetospeed(&seen), static_cast<speed_t>(B9600));
    EXPECT_EQ(seen.c_cflag & (CSTOPB | CRTSCTS), static_cast<tcflag_t>(CSTOPB | CRTSCTS));
    EXPECT_EQ(seen.c_iflag & (IXON | IXOFF | ISTRIP), static_cast<tcflag_t>(IXON | IXOFF | ISTRIP));
    EXPECT_EQ(seen.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));

    ASSERT_TRUE(port.Configure(4800));
    ASSERT_EQ(tcgetattr(observer, &seen), 0);
    EXPECT_EQ(cfgetospeed(&seen), static_cast<speed_t>(B4800));
    EXPECT_EQ(cfgetispeed(&seen), static_cast<speed_t>(B4800));
    EXPECT_EQ(seen.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(seen.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(seen.c_iflag & (IXON | IXOFF | ISTRIP | ICRNL | INLCR | IGNCR), 0u);
    EXPECT_EQ(seen.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(seen.c_oflag & OPOST, 0u);
    port.Close();
    close(observer);
}

TEST_F(SerialPortOnPseudoTerminal, SilentLineTimesOutAfterAboutHalfASecond) {
    SerialPort port = OpenSerialPort("COM5:");
    ASSERT_TRUE(port.Configure(4800));
    port.SetTimeouts({20, 500});
    std::uint8_t byte = 0;
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(port.ReadByte(byte));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(500));
    EXPECT_LT(waited, milliseconds(1500));
}

TEST_F(SerialPortOnPseudoTerminal, TimeoutDivisorShortensTheWait) {
    SerialPort port = OpenSerialPort("COM5:");
    port.SetTimeouts({20, 500});
    SetSerialTimeoutDivisor(52);
    std::uint8_t byte = 0;
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(port.ReadByte(byte));
    const auto waited = Clock::now() - start;
    SetSerialTimeoutDivisor(1);
    EXPECT_GE(waited, milliseconds(10));
    EXPECT_LT(waited, milliseconds(400));
}

TEST_F(SerialPortOnPseudoTerminal, HungUpLineEndsReadsAtOnce) {
    SerialPort port = OpenSerialPort("COM5:");
    port.SetTimeouts({20, 500});
    line_.Write("X");
    std::uint8_t byte = 0;
    ASSERT_TRUE(port.ReadByte(byte));
    line_.CloseWriter();
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(port.ReadByte(byte));
    EXPECT_FALSE(port.ReadByte(byte));
    // Below the one time-out (500 ms) of either read, with room for a busy machine.
    EXPECT_LT(Clock::now() - start, milliseconds(400));
}

TEST_F(SerialPortOnPseudoTerminal, ReopensAfterClosing) {
    for (int round = 0; round < 3; ++round) {
        SerialPort port = OpenSerialPort("COM5:");
        ASSERT_TRUE(port.IsOpen()) << round;
    }
}

TEST_F(SerialPortOnPseudoTerminal, IsExclusive) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the administrator may open an exclusive terminal twice";
    }
    SerialPort first = OpenSerialPort("COM5:");
    ASSERT_TRUE(first.IsOpen());
    EXPECT_FALSE(OpenSerialPort("COM5:").IsOpen());
}

TEST(SerialPort, MissingDevicesDoNotOpen) {
    SetSerialPortDevice("COM6:", "/dev/lumok-no-such-port");
    SerialPort port = OpenSerialPort("COM6:");
    SetSerialPortDevice("COM6:", "");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Configure(4800));
    EXPECT_FALSE(port.SetRate(4800));
    std::uint8_t byte = 0;
    EXPECT_FALSE(port.ReadByte(byte));
    EXPECT_FALSE(OpenSerialPort("NONE").IsOpen());
}

}  // namespace
}  // namespace lumok::platform
