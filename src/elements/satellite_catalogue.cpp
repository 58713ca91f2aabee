#include "elements/satellite_catalogue.h"

namespace lumok {

SatelliteCatalogue catalogue;

bool IsSatelliteSelected(std::int32_t index) {
    return index >= 0 && index < catalogue.count && index < kMaxSatellites &&
           catalogue.selected[static_cast<std::size_t>(index)] == 1;
}

}  // namespace lumok
