#include "gps/gps_port.h"

#include "gps/gpsd_address.h"
#include "gps/gpsd_link.h"
#include "platform/serial_port_table.h"

#include <cstddef>
#include <optional>

namespace lumok {

std::string_view GpsPortName(std::int32_t portIndex) {
    if (portIndex < 0 || static_cast<std::size_t>(portIndex) >= kGpsPortNames.size()) {
        return kGpsPortNames[0];
    }
    return kGpsPortNames[static_cast<std::size_t>(portIndex)];
}

std::optional<std::int32_t> GpsSpeedBaud(std::int32_t speedIndex) {
    if (speedIndex < 0 || static_cast<std::size_t>(speedIndex) >= kGpsSpeeds.size()) {
        return std::nullopt;
    }
    return kGpsSpeeds[static_cast<std::size_t>(speedIndex)].baud;
}

GpsSource OpenGpsPort(std::int32_t portIndex, std::int32_t baud) {
    GpsSource source;
    const std::string_view portName = GpsPortName(portIndex);
    if (const std::optional<GpsdAddress> gpsd = GpsdAddressOf(platform::SerialPortDevice(portName))) {
        source.namesGpsd = true;
        source.gpsd = OpenGpsdLink(*gpsd, kGpsdConnectTimeoutMs);
        return source;
    }
    source.serial = platform::OpenSerialPort(portName);
    source.serial.SetRate(baud);
    source.serial.SetTimeouts(kGpsPortTimeouts);
    return source;
}

bool TestGpsPort(std::string_view portName, std::int32_t baud, platform::SerialPort& port, std::string& message) {
    if (const std::optional<GpsdAddress> gpsd = GpsdAddressOf(platform::SerialPortDevice(portName))) {
        port.Close();
        if (!GpsdReportsDevice(*gpsd, kGpsdTestTimeoutMs)) {
            message = kSetCommStateErrorText;
            return false;
        }
        return true;
    }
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
