#pragma once

#include "gps/gps_source.h"
#include "platform/serial_port.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumok {

// Index = the setting "GPSPort"; 0 names no port, so opening it fails.
inline constexpr std::array<std::string_view, 11> kGpsPortNames{
    "NONE", "COM1:", "COM2:", "COM3:", "COM4:", "COM5:", "COM6:", "COM7:", "COM8:", "COM9:", "COM10:"};

struct GpsSpeed {
    std::string_view text;
    std::int32_t baud;
};

// Index = the setting "GPSSpeed".
inline constexpr std::array<GpsSpeed, 11> kGpsSpeeds{{
    {"600", 600},
    {"1200", 1200},
    {"2400", 2400},
    {"4800", 4800},
    {"9600", 9600},
    {"14400", 14400},
    {"19200", 19200},
    {"38400", 38400},
    {"56000", 56000},
    {"57600", 57600},
    {"115200", 115200},
}};

// The rate of a "GPSSpeed" index; nothing for an index outside the table.
std::optional<std::int32_t> GpsSpeedBaud(std::int32_t speedIndex);

inline constexpr std::string_view kSetCommStateErrorText = "SetCommState Error";

// A single-byte read returns empty after about 520 ms of silence.
inline constexpr platform::SerialTimeouts kGpsPortTimeouts{20, 500};

// The port name of a "GPSPort" index; "NONE" for an index outside the table.
std::string_view GpsPortName(std::int32_t portIndex);

// How long a connection to gpsd may take, and its port test.
inline constexpr int kGpsdConnectTimeoutMs = 500;
inline constexpr int kGpsdTestTimeoutMs = 1000;

// The reader's opening: a serial port keeps its settings but for the rate, and gets the time-outs; a port
// that names gpsd is connected and asks for the sentences. Nothing is checked, so a port that did not open
// comes back closed.
GpsSource OpenGpsPort(std::int32_t portIndex, std::int32_t baud);

// Opens the port and configures it completely; true leaves it open in port for the caller, who closes it.
// On failure (a port that did not open included) writes kSetCommStateErrorText into message and closes the port.
// A port that names gpsd passes when gpsd answers and reports a device; port then stays closed.
bool TestGpsPort(std::string_view portName, std::int32_t baud, platform::SerialPort& port, std::string& message);

}  // namespace lumok
