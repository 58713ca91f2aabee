#pragma once

#include <cstdint>

namespace lumok {

// What both frequencies are when "\Frequencies.txt" names none for a satellite, MHz.
inline constexpr double kDefaultSatelliteFrequency = 145.0;

// Sets the settings' downlink and uplink for the report's Doppler lines from "\Frequencies.txt"
// beside the program: after a header line, lines of catalogue number, downlink and uplink in MHz;
// the last line for the number counts. Without the file, or without a line for the number, both
// are 145.0 MHz.
void LoadSatelliteFrequencies(std::int32_t catalogueNumber);

}  // namespace lumok
