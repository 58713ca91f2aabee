#include "sky/view_propagation.h"

#include "orbit/constants.h"
#include "sky/geodetic.h"
#include "sky/look_angles.h"
#include "sky/map_pixel.h"

namespace lumok {

bool PropagateToGround(ElementSet& working, std::int32_t index, GeodeticPoint& point, Vector& velocity,
                       Vector& position, Pixel& mapPixel, JulianDate jd, std::uint8_t start, ModelFamily family,
                       int width, int height) {
    if (PropagateTimed(jd, working, index, velocity, position, start, family) == kNoPropagation) {
        return false;
    }
    // The map keeps the velocity in the models' unit.
    ScaleVector(1.0 / kVelocityToKmPerSecond, velocity);
    PositionToGeodetic(jd, position, point);
    MapPixel(point, mapPixel, width, height);
    return true;
}

bool PropagateToSky(std::int32_t index, ElementSet& working, LookAngles& look, Vector& position, Pixel& skyPixel,
                    JulianDate jd, std::uint8_t start, ModelFamily family, const SkyPlotSettings& settings) {
    Vector velocity;
    const bool propagated = PropagateTimed(jd, working, index, velocity, position, start, family) != kNoPropagation;
    ComputeLookAngles(jd, position, velocity, observer, look, 0, settings.refraction);
    ProjectToSkyPlot(settings.transformation, look, skyPixel, settings.width / 2, settings.height / 2, settings.swap);
    return propagated;
}

}  // namespace lumok
