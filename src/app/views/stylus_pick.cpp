#include "app/views/stylus_pick.h"

#include <cstdlib>

namespace lumok {

void StylusPick::Drawn(std::int32_t index, std::int32_t catalogueNumber, Pixel pixel) {
    drawn_.push_back({index, catalogueNumber, pixel});
}

bool StylusPick::Press(std::uint32_t pickResets) {
    if (pressed_ && pickResets == pickResetsAtPress_) {
        return false;
    }
    pressed_ = true;
    pickResetsAtPress_ = pickResets;
    return true;
}

std::optional<std::int32_t> StylusPick::SatelliteNear(const SatelliteCatalogue& catalogue, StylusPoint point) const {
    for (const DrawnSatellite& satellite : drawn_) {
        // Wide enough for any two pixels' difference.
        const bool near = std::abs(std::int64_t{satellite.pixel.x} - point.x) < nearDistance_ &&
                          std::abs(std::int64_t{satellite.pixel.y} - point.y) < nearDistance_;
        const ElementSet* entry = CatalogueEntry(catalogue, satellite.index);
        if (near && IsSatelliteSelected(catalogue, satellite.index) && entry->catnr == satellite.catnr) {
            return satellite.index;
        }
    }
    return std::nullopt;
}

}  // namespace lumok
