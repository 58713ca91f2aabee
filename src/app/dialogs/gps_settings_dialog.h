#pragma once

namespace lumok {

// "GPS settings": the receiver's port and speed, the port test, and tracking on or off. "OK" starts the
// reader when "Track GPS" is checked and stops it otherwise, and stores the port, the speed and
// "Auto Compass".
void GpsSettingsDialog();

}  // namespace lumok
