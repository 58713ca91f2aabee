#pragma once

#include <cstdint>

#include "app/session/session.h"

namespace lumok {

// What both frequencies are when "\Frequencies.txt" names none for a satellite, MHz.
inline constexpr double kDefaultSatelliteFrequency = 145.0;

// Sets the settings' downlink and uplink for the report's Doppler lines from "\Frequencies.txt"
// beside the program: after a header line, lines of catalogue number, downlink and uplink in MHz;
// the last line for the number counts. Without the file, or without a line for the number, both
// are 145.0 MHz.
void LoadSatelliteFrequencies(Settings& userSettings, std::int32_t catalogueNumber);

// At start and after every tick, input and command: looks the current satellite's frequencies up when its
// catalogue number is not the one they were last looked up for, or when it was made current since. Values
// typed into the settings stay until then, and while the empty entry is current.
void FollowCurrentSatelliteFrequencies(Session& session);

}  // namespace lumok
