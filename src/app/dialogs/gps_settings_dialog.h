#pragma once

#include <functional>
#include <string>

#include "app/session/session.h"
#include "app/session/settings.h"

namespace lumok {

// What the dialog asks of the GPS receiver.
struct GpsReceiverActions {
    // Opens and closes the settings' port at their speed; on failure message holds the reason.
    std::function<bool(const Settings& gpsSettings, std::string& message)> testPort;
    // Reads the session's port at its speed; false (and nothing started) when the speed is none.
    std::function<bool()> startTracking;
    std::function<void()> stopTracking;
    std::function<bool()> isTracking;
};

// "GPS settings": the receiver's port and speed, the port test, and tracking on or off. "Test GPS" tests the
// port and speed that the lists show and changes nothing. "OK" sets the port, the speed and the switches in
// the session, starts the reader when "Track GPS" is checked and stops it otherwise, and stores the port, the
// speed, "Auto Compass" and whether the reader runs.
void GpsSettingsDialog(Session& session, const GpsReceiverActions& receiver);

}  // namespace lumok
