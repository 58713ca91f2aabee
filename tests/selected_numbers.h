#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "elements/satellite_catalogue.h"

namespace lumok::test {

// The catalogue numbers of the selected satellites, in catalogue order.
inline std::vector<std::int32_t> SelectedNumbers(const SatelliteCatalogue& catalogue) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        if (IsSatelliteSelected(catalogue, i)) {
            numbers.push_back(catalogue.entries[static_cast<std::size_t>(i)].catnr);
        }
    }
    return numbers;
}

}  // namespace lumok::test
