#pragma once

#include <cstdint>

#include "sky/satellite_size_table.h"

namespace lumok {

// The table's row for a catalogue number, or nullptr.
const SatelliteSizeRow* FindSatelliteSize(std::int32_t catnr);

// The table's standard magnitude for a catalogue number, or kNoMagnitude.
double StandardMagnitude(std::int32_t catnr);

}  // namespace lumok
