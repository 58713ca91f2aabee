#pragma once

#include <string>

#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"

namespace lumok {

// The 157 bright satellites of bench/data/visual.tle (bench/data/README.md), read once per program.
inline const SatelliteCatalogue& Visual() {
    static const SatelliteCatalogue visual = [] {
        SatelliteCatalogue loaded;
        ReadElementFile(loaded, std::string(LUMOK_BENCH_DATA) + "/visual.tle");
        return loaded;
    }();
    return visual;
}

}  // namespace lumok
