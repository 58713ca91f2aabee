#include "elements/working_set.h"

#include "elements/satellite_catalogue.h"

namespace lumok {

bool CopyToWorkingSet(int index, ElementSet& working) {
    if (index < 0 || index >= kMaxSatellites) {
        return false;
    }
    const std::int32_t deep = working.deep;
    working = catalogue.entries[static_cast<std::size_t>(index)];
    working.period = 0.0;
    working.deep = deep;
    return true;
}

}  // namespace lumok
