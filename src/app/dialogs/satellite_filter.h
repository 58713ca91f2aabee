#pragma once

#include <string_view>

#include "elements/element_set.h"

namespace lumok {

// Whether the satellite answers what a person typed to find it. Blanks around the text are ignored and an
// empty text finds every satellite. A text of digits only finds the catalogue numbers whose decimal form
// begins with it ("255" finds 25544 and 25545, not 12550); any other text finds the names (as shown, the
// first 24 bytes) that contain it, whatever the case of their letters ("starlink", "noaa 1", "(ZARYA)").
bool MatchesSatelliteFilter(const ElementSet& satellite, std::string_view typed);

}  // namespace lumok
