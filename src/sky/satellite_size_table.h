#pragma once

#include <array>

namespace lumok {

inline constexpr int kSatelliteSizeRows = 4184;

// Catalogue number, length (for a sphere the value shown as its radius), width (for a cylinder
// the value shown as its radius; 0 when absent), depth (0 when absent), all in metres, the
// standard magnitude (100.0 when unknown) and the radar cross-section (m^2, not read).
using SatelliteSizeRow = std::array<double, 6>;

// By ascending catalogue number, no number twice.
using SatelliteSizeTable = std::array<SatelliteSizeRow, kSatelliteSizeRows>;

extern const SatelliteSizeTable satelliteSizeTable;

}  // namespace lumok
