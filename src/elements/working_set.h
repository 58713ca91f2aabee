#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// Copies a catalogue entry into a working set: the name and every field read from the text,
// with the period set to 0; the deep-space flag is left for the propagator's start.
void CopyToWorkingSet(const ElementSet& entry, ElementSet& working);
// The same for catalogue entry index. False, and the working set untouched, for an index outside
// the table.
bool CopyToWorkingSet(const SatelliteCatalogue& catalogue, std::int32_t index, ElementSet& working);

}  // namespace lumok
