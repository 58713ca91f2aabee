#pragma once

#include <string>

#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// The "Tle info" text of an element set in file units.
std::string ElementInfoText(const ElementSet& set);

// The "Tle info" command: shows the elements of catalogue entry index (the current satellite).
void ShowElementInfo(const SatelliteCatalogue& catalogue, int index);

}  // namespace lumok
