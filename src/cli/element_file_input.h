#pragma once

#include "elements/satellite_catalogue.h"

namespace lumok {

// Loads a subcommand's element file as the window does. False, said on standard error, for a folder and for a
// file that holds no element set (empty, binary, prose), as well as for the file errors the window shows. A
// two-line file that holds only sets of catalogue number 0, such as the empty entry, loads no satellite and is
// taken: it is an element file, of none.
bool ReadCommandElementFile(SatelliteCatalogue& catalogue, const char* file);

}  // namespace lumok
