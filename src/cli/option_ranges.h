#pragma once

#include "cli/arguments.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// The ranges of the numbers that more than one subcommand takes; the manual page lists them.
inline constexpr NumberRange kLatitudeRange{-90.0, 90.0};     // degrees north
inline constexpr NumberRange kLongitudeRange{-180.0, 180.0};  // degrees east
// Metres: from the shore of the Dead Sea to above the highest summit.
inline constexpr NumberRange kAltitudeRange{-500.0, 10000.0};
// MHz: the radio spectrum's top.
inline constexpr NumberRange kFrequencyRange{0.0, 300000.0, LowestBound::excluded};
inline constexpr NumberRange kCatalogueIndexRange{0.0, kMaxSatellites - 1, LowestBound::included, NumberKind::whole};

}  // namespace lumok
