#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "elements/element_set.h"
#include "orbit/front_end.h"
#include "orbit/propagator.h"

namespace lumok {

// The views' satellites, each started once and kept from repaint to repaint: a start costs some
// three near-earth propagations, and every repaint asks every shown satellite. A slot is started
// again only when its catalogue entry or the model family is no longer the one it was started for,
// so that "Open", a download or a setting is followed at the next repaint.
class StartedSatellites {
public:
    // Valid until the next call.
    const Propagator& Of(std::int32_t index, const ElementSet& entry, ModelFamily family);

private:
    struct Slot {
        ElementSet entry;
        std::optional<Propagator> satellite;
    };
    std::vector<Slot> slots_;
};

}  // namespace lumok
