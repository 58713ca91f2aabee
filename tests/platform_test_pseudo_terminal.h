#pragma once

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace lumok::test {

// A pseudo-terminal pair standing in for a receiver on a serial line: the test writes into the master side,
// the code under test opens the slave side by its device name. The slave starts raw, as a port is after the
// start-up port test.
class PseudoTerminal {
public:
    PseudoTerminal() {
        termios raw{};
        cfmakeraw(&raw);
        char name[128] = {};
        int slave = -1;
        if (openpty(&master_, &slave, name, &raw, nullptr) == 0) {
            close(slave);  // the code under test opens its own
            device_ = name;
        }
    }
    ~PseudoTerminal() { CloseWriter(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return master_ >= 0; }
    const std::string& Device() const { return device_; }

    void Write(std::string_view bytes) {
        while (!bytes.empty() && master_ >= 0) {
            const ssize_t written = write(master_, bytes.data(), bytes.size());
            if (written <= 0) {
                return;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // At the pace of a line at this rate: 10 bits a byte (8N1), in slices of 10 ms.
    void WritePaced(std::string_view bytes, int baud) {
        const std::size_t slice = std::max<std::size_t>(1, static_cast<std::size_t>(baud / 10 / 100));
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t sent = 0; sent < bytes.size(); sent += slice) {
            Write(bytes.substr(sent, slice));
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(static_cast<long long>((sent + slice) * 10'000'000LL / baud)));
        }
    }

    void CloseWriter() {
        if (master_ >= 0) {
            close(master_);
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    std::string device_;
};

}  // namespace lumok::test
