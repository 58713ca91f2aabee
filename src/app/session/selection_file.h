#pragma once

#include "elements/satellite_catalogue.h"

namespace lumok {

// "\Select.bol" beside the program: the catalogue's 400 selection marks as little-endian signed
// 32-bit values, entry 0 first, without header. Tied to catalogue indices, not to satellites.
// Without a "/" in the program's path both show "Incorrect Lumok program path!" and do nothing.

// Sets the marks the file holds (whole values only) over those of the last load; a missing file
// leaves them all.
void ReadSelectionFile(SatelliteCatalogue& catalogue);

// Replaces the file with all 400 marks. A file that cannot be written is reported with its path.
void WriteSelectionFile(const SatelliteCatalogue& catalogue);

}  // namespace lumok
