#pragma once

#include <cstdint>
#include <vector>

#include "elements/element_set.h"

namespace lumok {

// The loaded satellites, in the order of the text they came from. `entries` and `selected` have one
// element per entry and at least `count`; with nothing loaded, entry 0 is the empty entry.
struct SatelliteCatalogue {
    std::vector<ElementSet> entries;
    std::int32_t count = 0;
    std::vector<std::int32_t> selected;  // 1 selected, 0 not
};

// An empty catalogue with nothing selected.
void ResetCatalogue(SatelliteCatalogue& catalogue);

// Entry index of the table, loaded or not; nullptr for an index outside the table.
const ElementSet* CatalogueEntry(const SatelliteCatalogue& catalogue, std::int32_t index);

// True for a loaded entry whose selection mark is 1; false for any index outside the loaded ones.
bool IsSatelliteSelected(const SatelliteCatalogue& catalogue, std::int32_t index);

}  // namespace lumok
