#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "sky/observer.h"
#include "sky/pixel.h"
#include "sky/sky_plot_projection.h"
#include "timecal/julian_date.h"

// The views' propagations, ending in the observer's frames and the views' projections. Each has
// two forms: one asks a started satellite for the instant (as a fresh start would answer), the
// other takes a propagation already made, for a track that runs on through a sequence of times.
namespace lumok {

// The position in km (with magnitude) gives the sub-satellite point, which the world map's
// projection for a client area of width by height pixels turns into mapPixel. The velocity stays
// in the models' earth radii per minute. False, with no pixel written, when the propagation failed
// (no point written either), when the position is not finite (no point written) or when the point
// has no pixel.
bool PropagateToGround(const Propagator& satellite, GeodeticPoint& point, Vector& position, Vector& velocity,
                       Pixel& mapPixel, JulianDate jd, int width, int height);
bool GroundOf(const Propagation& propagated, GeodeticPoint& point, Vector& position, Vector& velocity, Pixel& mapPixel,
              JulianDate jd, int width, int height);

// The settings and plot geometry that the sky propagation hands on.
struct SkyPlotSettings {
    std::int32_t refraction = 0;  // "flag_refraction", read by RefractionSwitch
    std::int32_t swap = 0;        // "SNtoNS", read by NorthSouthSwitch
    int radius = 195;             // the plot's (SkyPlotRadius), pixels; 195 for 480 by 640
    TransformationMatrix transformation = kIdentityTransformation;
};

// The look angles from the observer (azimuth only above the horizon) and, for an object above the
// horizon, its pixel on the sky plot about the centre (radius, radius), before the plot's top
// margin: where the plot's other bodies are projected too. Position in km with magnitude. False,
// with the look angles not-a-number and no pixel written, when the propagation failed or its
// state is not finite.
bool PropagateToSky(const Propagator& satellite, const Observer& site, LookAngles& look, Vector& position,
                    Pixel& skyPixel, JulianDate jd, const SkyPlotSettings& settings);
bool SkyOf(const Propagation& propagated, const Observer& site, LookAngles& look, Vector& position, Pixel& skyPixel,
           JulianDate jd, const SkyPlotSettings& settings);

}  // namespace lumok
