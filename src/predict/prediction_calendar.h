#pragma once

#include <span>
#include <string>

#include "predict/pass_details.h"
#include "timecal/julian_date.h"

namespace lumok {

// An iCalendar file (RFC 5545) with one event per pass from rise to set, or per flare at its
// instant, naming the satellites of the catalogue: universal times, lines ended by CR LF and folded
// at 75 octets. Each event's UID stays the same for the same satellite and rise (or flare) time.
// stamp is the instant the file is made.
std::string PredictionCalendar(const SatelliteCatalogue& catalogue, std::span<const PassDetails> details,
                               JulianDate stamp);

}  // namespace lumok
