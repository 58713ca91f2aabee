#pragma once

#include <string_view>

#include "elements/satellite_catalogue.h"

namespace lumok {

// Fills catalogue entry index from a name line and NORAD lines 1 and 2, in file units, growing the
// table (with unselected zero entries) to hold it. The entry is written whether or not the group is
// accepted; true when its catalogue number is not 0. A negative index writes nothing and gives false.
bool ParseElementSet(SatelliteCatalogue& catalogue, std::string_view name, std::string_view line1,
                     std::string_view line2, int index);

}  // namespace lumok
