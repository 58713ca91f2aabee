#pragma once

#include <string>

#include "app/session/settings.h"
#include "gps/gps_reader.h"

namespace lumok {

// The port test of the settings' port at the settings' speed; on failure message holds the reason. A speed
// that the table does not have names no rate, so the test fails as for a port that is absent.
bool TestGpsSettingsPort(const Settings& userSettings, std::string& message);

// "Track GPS" switched on: the reader reads the settings' port at the settings' speed, from a cleared fix
// mode. False (and nothing started) for a speed that the table does not have.
bool StartGpsTracking(const Settings& userSettings, GpsReaderControl& gps);

// "Track GPS" switched off: the reader is stopped and disabled, the fix mode cleared.
void StopGpsTracking(GpsReaderControl& gps);

// The program's start: tracking is on, and the reader started as the GPS settings' "OK" starts it, when
// "Track GPS" is stored on and the stored port passes its test; else tracking is off.
void StartStoredGpsTracking(const Settings& userSettings, GpsReaderControl& gps);

}  // namespace lumok
