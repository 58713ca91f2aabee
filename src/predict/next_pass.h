#pragma once

#include <cstdint>
#include <optional>

#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/front_end.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

// The pass of one satellite that an observer waits for: the one under way, or else the next to rise.
namespace lumok {

struct PassTimes {
    JulianDate rise = 0.0;  // universal time; for a pass already up at the search's start, that start
    JulianDate set = 0.0;
    friend bool operator==(const PassTimes&, const PassTimes&) = default;
};

// The pass search's pass of a catalogue entry under way at `from`, or else the next to rise within a day; none
// when there is none (a geostationary satellite, which the search leaves out, has none either).
std::optional<PassTimes> FindNextPass(const SatelliteCatalogue& catalogue, std::int32_t satellite, ModelFamily family,
                                      JulianDate from, Observer& site);

// A pass found once and kept while it holds: searched afresh for another satellite, element set, model family or
// observer, after the pass has set, when the clock went back before the instant it was searched at, or, when
// none was found, ten minutes later.
class NextPassSearch {
public:
    const std::optional<PassTimes>& At(const SatelliteCatalogue& catalogue, std::int32_t satellite, ModelFamily family,
                                       JulianDate jd, const Observer& site);

private:
    struct Key {
        std::int32_t satellite = 0;
        ElementSet entry{};
        ModelFamily family = ModelFamily::sgp4;
        double latitude = 0.0;
        double longitude = 0.0;
        double altitude = 0.0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::optional<Key> key_{};
    std::optional<PassTimes> pass_{};
    JulianDate searchedAt_ = 0.0;
};

}  // namespace lumok
