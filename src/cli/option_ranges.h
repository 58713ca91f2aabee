#pragma once

#include <cstdint>
#include <limits>
#include "cli/arguments.h"

namespace lumok {

// The ranges of the numbers that more than one subcommand takes; the manual page lists them.
inline constexpr NumberRange kLatitudeRange{-90.0, 90.0};     // degrees north
inline constexpr NumberRange kLongitudeRange{-180.0, 180.0};  // degrees east
// Metres: from the shore of the Dead Sea to above the highest summit.
inline constexpr NumberRange kAltitudeRange{-500.0, 10000.0};
// MHz: the radio spectrum's top.
inline constexpr NumberRange kFrequencyRange{0.0, 300000.0, LowestBound::excluded};
// An index past the loaded sets is refused by the command that reads the file.
inline constexpr NumberRange kCatalogueIndexRange{0.0, std::numeric_limits<std::int32_t>::max() - 1.0,
                                                  LowestBound::included, NumberKind::whole};

}  // namespace lumok
