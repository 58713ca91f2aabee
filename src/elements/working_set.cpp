#include "elements/working_set.h"

namespace lumok {

void CopyToWorkingSet(const ElementSet& entry, ElementSet& working) {
    const std::int32_t deep = working.deep;
    working = entry;
    working.period = 0.0;
    working.deep = deep;
}

bool CopyToWorkingSet(const SatelliteCatalogue& catalogue, std::int32_t index, ElementSet& working) {
    const ElementSet* entry = CatalogueEntry(catalogue, index);
    if (entry == nullptr) {
        return false;
    }
    CopyToWorkingSet(*entry, working);
    return true;
}

}  // namespace lumok
