#pragma once

#include <cstdint>
#include <string_view>

namespace lumok::platform {

// Milliseconds a read may wait: readConstant plus readPerByte for each byte asked for. Reads here ask for one byte,
// so a time-out between bytes never applies; nothing is written, so there are no write time-outs.
struct SerialTimeouts {
    int readPerByte = 0;
    int readConstant = 0;
};

// An open serial port (or none); closes itself.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(SerialPort&& other) noexcept;
    SerialPort& operator=(SerialPort&& other) noexcept;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    void Close();

    // Keeps the port's current settings and replaces only the rate.
    bool SetRate(std::int32_t baud);
    // The whole configuration: the rate, 8 data bits, no parity, one stop bit, raw bytes, DTR and RTS on,
    // no flow control; everything else off. False when the port is closed or refuses it.
    bool Configure(std::int32_t baud);
    void SetTimeouts(SerialTimeouts timeouts) { timeouts_ = timeouts; }
    // One byte; false when none arrived within the time-outs, or the line hung up.
    bool ReadByte(std::uint8_t& byte);

private:
    friend SerialPort OpenSerialPort(std::string_view portName);
    explicit SerialPort(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
    SerialTimeouts timeouts_;
};

// Opens the device that a port name stands for (see serial_port_table.h) for reading and writing, exclusively,
// only if it exists. The result is closed when that fails; "NONE" never opens.
SerialPort OpenSerialPort(std::string_view portName);

// Tests divide every read time-out by this so that a silent line does not cost them 52 s; 1 restores.
void SetSerialTimeoutDivisor(int divisor);
int SerialTimeoutDivisor();

}  // namespace lumok::platform
