#pragma once

#include <cstdint>

namespace lumok {

// The report's ISIMP: a perigee below 220 km (SGP4) or a drag too small for the expansion (SGP8)
// takes the model's simpler form.
enum class SimpleOrbit : std::uint8_t { no = 0, yes = 1 };

}  // namespace lumok
