#include "elements/satellite_catalogue.h"

#include "elements/line_reader.h"

namespace lumok {

SatelliteCatalogue catalogue;

void ResetCatalogue() {
    catalogue = SatelliteCatalogue{};
    ResetTextLineReader();
}

const ElementSet* CatalogueEntry(std::int32_t index) {
    if (index < 0 || index >= kMaxSatellites) {
        return nullptr;
    }
    return &catalogue.entries[static_cast<std::size_t>(index)];
}

bool IsSatelliteSelected(std::int32_t index) {
    return index >= 0 && index < catalogue.count && index < kMaxSatellites &&
           catalogue.selected[static_cast<std::size_t>(index)] == 1;
}

}  // namespace lumok
