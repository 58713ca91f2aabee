#include "sky/satellite_size.h"

#include <algorithm>

#include "sky/magnitude_marker.h"

namespace lumok {

// The table is sorted without duplicates, so a binary search finds what a scan would.
const SatelliteSizeRow* FindSatelliteSize(std::int32_t catnr) {
    const double key = static_cast<double>(catnr);
    const auto row = std::lower_bound(satelliteSizeTable.begin(), satelliteSizeTable.end(), key,
                                      [](const SatelliteSizeRow& r, double k) { return r[0] < k; });
    return row != satelliteSizeTable.end() && (*row)[0] == key ? &*row : nullptr;
}

double StandardMagnitude(std::int32_t catnr) {
    const SatelliteSizeRow* row = FindSatelliteSize(catnr);
    return row != nullptr ? (*row)[4] : kNoMagnitude;
}

}  // namespace lumok
