#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/vector.h"

namespace lumok {

// tsince in minutes; the working set in model units; position in earth radii and velocity
// in earth radii per minute (x, y, z only). start 0 initialises, any other value reuses
// the last initialisation.
void Sdp8(double tsince, const ElementSet& working, Vector& position, Vector& velocity, std::uint8_t start);

}  // namespace lumok
