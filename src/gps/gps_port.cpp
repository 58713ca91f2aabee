#include "gps/gps_port.h"

#include <cstddef>

namespace lumok {

std::string_view GpsPortName(std::int32_t portIndex) {
    if (portIndex < 0 || static_cast<std::size_t>(portIndex) >= kGpsPortNames.size()) {
        return kGpsPortNames[0];
    }
    return kGpsPortNames[static_cast<std::size_t>(portIndex)];
}

platform::SerialPort OpenGpsPort(std::int32_t portIndex, std::int32_t baud) {
    platform::SerialPort port = platform::OpenSerialPort(GpsPortName(portIndex));
    port.SetRate(baud);
    port.SetTimeouts(kGpsPortTimeouts);
    return port;
}

bool TestGpsPort(std::string_view portName, std::int32_t baud, platform::SerialPort& port, std::string& message) {
    port = platform::OpenSerialPort(portName);
    if (!port.Configure(baud)) {
        message = kSetCommStateErrorText;
        port.Close();
        return false;
    }
    port.SetTimeouts(kGpsPortTimeouts);
    return true;
}

}  // namespace lumok
