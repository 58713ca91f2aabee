#include "elements/satellite_catalogue.h"

namespace lumok {

void ResetCatalogue(SatelliteCatalogue& catalogue) { catalogue = SatelliteCatalogue{}; }

const ElementSet* CatalogueEntry(const SatelliteCatalogue& catalogue, std::int32_t index) {
    if (index < 0 || index >= kMaxSatellites) {
        return nullptr;
    }
    return &catalogue.entries[static_cast<std::size_t>(index)];
}

bool IsSatelliteSelected(const SatelliteCatalogue& catalogue, std::int32_t index) {
    return index >= 0 && index < catalogue.count && index < kMaxSatellites &&
           catalogue.selected[static_cast<std::size_t>(index)] == 1;
}

}  // namespace lumok
