#pragma once

#include <array>
#include <cstdint>

#include "elements/element_set.h"

namespace lumok {

inline constexpr int kMaxSatellites = 400;

// The loaded satellites, in the order of the text they came from.
struct SatelliteCatalogue {
    std::array<ElementSet, kMaxSatellites> entries{};
    std::int32_t count = 0;
    std::array<std::int32_t, kMaxSatellites> selected{};  // 1 selected, 0 not
};

// An empty catalogue with nothing selected.
void ResetCatalogue(SatelliteCatalogue& catalogue);

// Entry index of the table, loaded or not; nullptr for an index outside the table.
const ElementSet* CatalogueEntry(const SatelliteCatalogue& catalogue, std::int32_t index);

// True for a loaded entry whose selection mark is 1; false for any index outside the loaded ones.
bool IsSatelliteSelected(const SatelliteCatalogue& catalogue, std::int32_t index);

}  // namespace lumok
