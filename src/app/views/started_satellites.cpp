#include "app/views/started_satellites.h"

#include <cstddef>

namespace lumok {

const Propagator& StartedSatellites::Of(std::int32_t index, const ElementSet& entry, ModelFamily family) {
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= slots_.size()) {
        slots_.resize(slot + 1);
    }
    Slot& s = slots_[slot];
    if (!s.satellite || s.satellite->Family() != family || !(s.entry == entry)) {
        s.entry = entry;
        s.satellite.emplace(entry, family);
    }
    return *s.satellite;
}

}  // namespace lumok
