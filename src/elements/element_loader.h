#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "elements/element_format.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// Told after a load, whatever it loaded: the window's views clear their stylus pick and reset their
// transformation.
using ElementLoadListener = std::function<void()>;

struct ElementLoadReport {
    int count = 0;  // satellites loaded
    ElementFormat format = ElementFormat::twoLine;
    // Damaged sets passed over: OMM records with a missing or unreadable keyword, two-line sets
    // whose line 2 stops before the mean motion's last column.
    int skipped = 0;
    bool unreadable = false;  // an OMM text without a CSV header row, or not a whole JSON array
};

// Replaces the catalogue with the element sets of the text, in its order, in the format the text
// itself shows, and selects them all. Two-line text is read up to an incomplete group or a
// catalogue number of 0; damaged sets (see ElementLoadReport::skipped) are skipped and counted.
// Every set of the text is held. A text without an element set leaves a count of 0 and the empty
// entry in entry 0. The listener, if any, is told once the catalogue holds the load.
ElementLoadReport LoadElements(SatelliteCatalogue& catalogue, std::string_view text,
                               const ElementLoadListener& loaded = {});

// LoadElements without a listener, for callers that need only the count.
int LoadElementText(SatelliteCatalogue& catalogue, std::string_view text);

}  // namespace lumok
