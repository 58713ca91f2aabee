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

bool TestGpsSettingsPort(const Settings& gpsSettings, std::string& message) {
    const std::optional<std::int32_t> baud = GpsSpeedBaud(gpsSettings.gpsSpeed);
    if (!baud) {
        message = kSetCommStateErrorText;
        return false;
    }
    platform::SerialPort port;
    const bool opened = TestGpsPort(GpsPortName(gpsSettings.gpsPort), *baud, port, message);
    port.Close();
    return opened;
}

bool StartGpsTracking() {
    const std::optional<std::int32_t> baud = GpsSpeedBaud(settings.gpsSpeed);
    if (!baud) {
        return false;
    }
    gpsReaderControl.baudRate = *baud;
    gpsReaderControl.portIndex = settings.gpsPort;
    ClearGpsFixMode(gpsReading);
    gpsReaderControl.gpsTracking = 1;
    StartGpsReader(gpsReaderControl);
    return true;
}

void StopGpsTracking() {
    gpsReaderControl.gpsTracking = 0;
    StopGpsReader(gpsReaderControl);
    gpsReaderControl.enabled = 0;
    ClearGpsFixMode(gpsReading);
}

void StartStoredGpsTracking() {
    // Without a stored "on" the report would search for a receiver that no reader reads.
    std::string message;
    if (settings.gpsTrack != 1 || !TestGpsSettingsPort(settings, message) || !StartGpsTracking()) {
        gpsReaderControl.gpsTracking = 0;
    }
}

}  // namespace lumok
