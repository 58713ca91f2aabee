#include "platform/serial_port.h"

#include "platform/serial_custom_rate.h"
#include "platform/serial_port_table.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

namespace lumok::platform {
namespace {

struct RateConstant {
    std::int32_t baud;
    speed_t constant;
};

constexpr std::array<RateConstant, 12> kRateConstants{{
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
}};

// A rate with a constant of its own is set through termios; any other one needs the custom-rate call afterwards,
// so the constant written first is only a placeholder.
constexpr speed_t kPlaceholderRate = B9600;

const RateConstant* FindRateConstant(std::int32_t baud) {
    for (const RateConstant& entry : kRateConstants) {
        if (entry.baud == baud) {
            return &entry;
        }
    }
    return nullptr;
}

// Writes the settings with the given rate; false when the port refuses.
bool WriteSettings(int descriptor, termios settings, std::int32_t baud) {
    if (baud <= 0) {
        return false;
    }
    const RateConstant* rate = FindRateConstant(baud);
    const speed_t constant = rate ? rate->constant : kPlaceholderRate;
    if (cfsetispeed(&settings, constant) != 0 || cfsetospeed(&settings, constant) != 0 ||
        tcsetattr(descriptor, TCSANOW, &settings) != 0) {
        return false;
    }
    return rate || SetCustomSerialRate(descriptor, baud);
}

std::atomic<int> timeoutDivisor{1};

}  // namespace

SerialPort::~SerialPort() { Close(); }

SerialPort::SerialPort(SerialPort&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), timeouts_(other.timeouts_) {}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        timeouts_ = other.timeouts_;
    }
    return *this;
}

void SerialPort::Close() {
    if (descriptor_ < 0) {
        return;
    }
    // The exclusive mark outlives the descriptor while another party holds the device (a pseudo-terminal's
    // other side), and would then lock us out of our own reopening.
    ioctl(descriptor_, TIOCNXCL);
    close(descriptor_);
    descriptor_ = -1;
}

bool SerialPort::SetRate(std::int32_t baud) {
    termios settings{};
    return IsOpen() && tcgetattr(descriptor_, &settings) == 0 && WriteSettings(descriptor_, settings, baud);
}

bool SerialPort::Configure(std::int32_t baud) {
    if (!IsOpen()) {
        return false;
    }
    // Zero flags: raw bytes, no parity, no software flow control, nothing stripped, no echo, no signals.
    termios settings{};
    settings.c_cflag = CS8 | CREAD | CLOCAL;
    if (!WriteSettings(descriptor_, settings, baud)) {
        return false;
    }
    // A pseudo-terminal has no modem lines; their refusal does not refuse the configuration.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(descriptor_, TIOCMBIS, &lines);
    return true;
}

bool SerialPort::ReadByte(std::uint8_t& byte) {
    if (!IsOpen()) {
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto wait = std::chrono::milliseconds((timeouts_.readConstant + timeouts_.readPerByte) /
                                                timeoutDivisor.load(std::memory_order_relaxed));
    const Clock::time_point deadline = Clock::now() + wait;
    bool hungUp = false;
    for (;;) {
        const ssize_t count = read(descriptor_, &byte, 1);
        if (count == 1) {
            return true;
        }
        // Raw ports without a minimum byte count answer 0 when nothing is there; after a hang-up that is final.
        if (hungUp || (count < 0 && errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd wanted{descriptor_, POLLIN, 0};
        const int ready = poll(&wanted, 1, static_cast<int>(left));
        if (ready == 0 || (ready < 0 && errno != EINTR)) {
            return false;
        }
        hungUp = ready > 0 && (wanted.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
}

SerialPort OpenSerialPort(std::string_view portName) {
    const std::string device = SerialPortDevice(portName);
    if (device.empty()) {
        return {};
    }
    // Non-blocking so that neither the opening nor a read waits for a modem line; reads wait in poll instead.
    const int descriptor = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    ioctl(descriptor, TIOCEXCL);
    return SerialPort(descriptor);
}

int SerialTimeoutDivisor() { return timeoutDivisor.load(std::memory_order_relaxed); }

void SetSerialTimeoutDivisor(int divisor) {
    timeoutDivisor.store(divisor > 0 ? divisor : 1, std::memory_order_relaxed);
}

}  // namespace lumok::platform
