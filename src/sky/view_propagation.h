#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/front_end.h"
#include "orbit/vector.h"
#include "sky/observer.h"
#include "sky/pixel.h"
#include "sky/sky_plot_projection.h"
#include "timecal/julian_date.h"

// The views' propagations: the front end's calling order (see orbit/front_end.h for the start
// and the two forms of each operation), ending in the observer's frames and the views' projections.
namespace lumok {

// Propagates to jd; the position in km (with magnitude) gives the sub-satellite point, which the
// world map's projection for a client area of width by height pixels turns into mapPixel. The
// velocity stays in the models' earth radii per minute. False, with no pixel written, when the
// front end cannot propagate (no such family, or a fresh start from an index outside the table;
// no point written either), when the position is not finite (no point written) or when the point
// has no pixel.
bool PropagateToGround(ElementSet& working, const ElementSet& entry, GeodeticPoint& point, Vector& position,
                       Vector& velocity, Pixel& mapPixel, JulianDate jd, Start start, ModelFamily family, int width,
                       int height);
bool PropagateToGround(ElementSet& working, std::int32_t index, GeodeticPoint& point, Vector& position,
                       Vector& velocity, Pixel& mapPixel, JulianDate jd, Start start, ModelFamily family, int width,
                       int height);

// The settings and plot geometry that the sky propagation hands on.
struct SkyPlotSettings {
    std::int32_t refraction = 0;  // "flag_refraction", read by RefractionSwitch
    std::int32_t swap = 0;        // "SNtoNS", read by NorthSouthSwitch
    int radius = 195;             // the plot's (SkyPlotRadius), pixels; 195 for 480 by 640
    TransformationMatrix transformation = kIdentityTransformation;
};

// Propagates to jd and gives the look angles from the observer (azimuth only above the
// horizon) and, for an object above the horizon, its pixel on the sky plot about the centre
// (radius, radius), before the plot's top margin: where the plot's other bodies are projected too. Position in km with magnitude. False,
// with the look angles not-a-number and no pixel written, when the front end cannot propagate or
// its state is not finite.
bool PropagateToSky(const ElementSet& entry, ElementSet& working, LookAngles& look, Vector& position, Pixel& skyPixel,
                    JulianDate jd, Start start, ModelFamily family, const SkyPlotSettings& settings,
                    const Observer& site);
bool PropagateToSky(std::int32_t index, ElementSet& working, LookAngles& look, Vector& position, Pixel& skyPixel,
                    JulianDate jd, Start start, ModelFamily family, const SkyPlotSettings& settings,
                    const Observer& site);

}  // namespace lumok
