#pragma once

#include "app/session/settings.h"
#include "app/views/view_transformation.h"
#include "orbit/vector.h"
#include "platform/window/drawing_types.h"
#include "sky/observer.h"
#include "sky/pixel.h"
#include "sky/view_propagation.h"
#include "timecal/julian_date.h"

namespace lumok {

// The sky plot's geometry for the client area, with the observer, the settings and the view
// transformation that every projection of the plot uses.
struct SkyPlot {
    int size = 0;    // the disc's square, pixels
    int radius = 0;  // the disc's, pixels; its centre is (radius, radius + kSkyPlotTop)
    SkyPlotSettings settings{};
    Observer observer{};
};

SkyPlot CurrentSkyPlot(const ViewTransformation& transformation, const Settings& settings, const Observer& observer,
                       platform::Size client);

// Look angles to a client pixel of the plot (moved below its top band). False, with nothing written,
// for an elevation outside 0 (included) to pi/2 (excluded) or a look angle that is not finite.
bool ProjectOnSkyPlot(const SkyPlot& plot, const LookAngles& look, Pixel& pixel);

// The sun at the time: its position (km, from the earth's centre), its look angles with the azimuth
// always (refraction by "flag_refraction") and its pixel, on the rim at its azimuth while it is below
// the horizon; the look angles keep the true elevation. False when no pixel could be found.
bool ProjectSun(const SkyPlot& plot, Pixel& pixel, LookAngles& look, JulianDate time, Vector& sunPosition);

// A body of the planetary theory (0 the sun, 1 to 8 Mercury to Pluto) in the same way, without the
// sun's clamping: no pixel below the horizon.
bool ProjectPlanet(const SkyPlot& plot, Pixel& pixel, LookAngles& look, JulianDate time, int body);

}  // namespace lumok
