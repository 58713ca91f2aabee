#pragma once

#include "elements/satellite_catalogue.h"

namespace lumok {

// Fills catalogue entry 0 with "No satellite ": every element and the catalogue number 0.
// The caller sets the count (the main window makes it 1).
void InstallEmptyEntry(SatelliteCatalogue& catalogue);

}  // namespace lumok
