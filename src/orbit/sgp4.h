#pragma once

#include "elements/element_set.h"
#include "orbit/start.h"
#include "orbit/vector.h"

namespace lumok {

// tsince in minutes; the working set in model units; position in earth radii and velocity
// in earth radii per minute (x, y, z only). Start::fresh initialises, Start::continued reuses
// the last initialisation.
void Sgp4(double tsince, const ElementSet& working, Vector& position, Vector& velocity, Start start);

}  // namespace lumok
