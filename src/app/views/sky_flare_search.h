#pragma once

#include <cstdint>

#include "app/views/sky_plot.h"
#include "orbit/propagator.h"
#include "timecal/julian_date.h"

namespace lumok {

// The search runs from 500 s before the clock to 500 s after it, and on while the satellite stays up,
// but never past this many seconds after the clock: a satellite that never set would keep it running.
inline constexpr double kFlareSearchSeconds = 500.0;
inline constexpr double kFlareSearchLimitSeconds = 1800.0;

// The flare search of the current satellite: every flare found on the way is drawn as a 5 by 5 square on the satellite's plotted
// point, the brighter the yellower. The step is 1 to 9 s by elevation and flare angle.
void DrawFlareSearch(const SkyPlot& plot, const Propagator& satellite, JulianDate currentTime);

// The square's colour for a flare's magnitude: (180, g, 0), g = trunc(100 - 40 magnitude) within 1 to 255.
platform::Rgb FlareColour(double magnitude);

}  // namespace lumok
