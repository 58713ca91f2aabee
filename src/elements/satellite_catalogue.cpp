#include "elements/satellite_catalogue.h"

#include <cstddef>

namespace lumok {

void ResetCatalogue(SatelliteCatalogue& catalogue) { catalogue = SatelliteCatalogue{}; }

const ElementSet* CatalogueEntry(const SatelliteCatalogue& catalogue, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= catalogue.entries.size()) {
        return nullptr;
    }
    return &catalogue.entries[static_cast<std::size_t>(index)];
}

bool IsSatelliteSelected(const SatelliteCatalogue& catalogue, std::int32_t index) {
    return index >= 0 && index < catalogue.count && static_cast<std::size_t>(index) < catalogue.selected.size() &&
           catalogue.selected[static_cast<std::size_t>(index)] == 1;
}

}  // namespace lumok
