#include "app/devices/gps_tracking.h"

#include <cstdint>
#include <optional>

#include "app/session/session.h"
#include "app/session/settings.h"
#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "platform/serial_port.h"

namespace lumok {

bool TestGpsSettingsPort(const Settings& userSettings, std::string& message) {
    const std::optional<std::int32_t> baud = GpsSpeedBaud(userSettings.gpsSpeed);
    if (!baud) {
        message = kSetCommStateErrorText;
        return false;
    }
    platform::SerialPort port;
    const bool opened = TestGpsPort(GpsPortName(userSettings.gpsPort), *baud, port, message);
    port.Close();
    return opened;
}

bool StartGpsTracking(const Settings& userSettings, GpsReaderControl& gps) {
    const std::optional<std::int32_t> baud = GpsSpeedBaud(userSettings.gpsSpeed);
    if (!baud) {
        return false;
    }
    gps.baudRate = *baud;
    gps.portIndex = userSettings.gpsPort;
    ClearGpsFixMode(gps.reading);
    gps.gpsTracking = 1;
    StartGpsReader(gps);
    return true;
}

void StopGpsTracking(GpsReaderControl& gps) {
    gps.gpsTracking = 0;
    StopGpsReader(gps);
    gps.enabled = 0;
    ClearGpsFixMode(gps.reading);
}

void StartStoredGpsTracking(const Settings& userSettings, GpsReaderControl& gps) {
    // Without a stored "on" the report would search for a receiver that no reader reads.
    std::string message;
    if (!userSettings.trackGps || !TestGpsSettingsPort(userSettings, message) || !StartGpsTracking(userSettings, gps)) {
        gps.gpsTracking = 0;
    }
}

}  // namespace lumok
