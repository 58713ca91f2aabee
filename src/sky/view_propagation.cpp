#include "sky/view_propagation.h"

#include "orbit/constants.h"
#include "sky/geodetic.h"
#include "sky/look_angles.h"
#include "sky/map_pixel.h"
#include "sky/observer_frame.h"

namespace lumok {

bool GroundOf(const Propagation& propagated, GeodeticPoint& point, Vector& position, Vector& velocity, Pixel& mapPixel,
              JulianDate jd, int width, int height) {
    position = propagated.position;
    velocity = propagated.velocity;
    if (!propagated.Succeeded()) {
        return false;
    }
    // The map keeps the velocity in the models' unit.
    ScaleVector(1.0 / kVelocityToKmPerSecond, velocity);
    // A state that is not finite has no place on the map.
    if (!IsFinite(position)) {
        return false;
    }
    PositionToGeodetic(jd, position, point);
    return MapPixel(point, mapPixel, width, height);
}

bool PropagateToGround(const Propagator& satellite, GeodeticPoint& point, Vector& position, Vector& velocity,
                       Pixel& mapPixel, JulianDate jd, int width, int height) {
    return GroundOf(satellite.At(jd), point, position, velocity, mapPixel, jd, width, height);
}

bool SkyOf(const Propagation& propagated, const Observer& site, LookAngles& look, Vector& position, Pixel& skyPixel,
           JulianDate jd, const SkyPlotSettings& settings) {
    position = propagated.position;
    ComputeLookAngles(ObserverFrameAt(jd, site), position, propagated.velocity, look, Azimuth::onlyAboveHorizon,
                      RefractionSwitch(settings.refraction));
    ProjectToSkyPlot(settings.transformation, look, skyPixel, settings.radius, settings.radius,
                     NorthSouthSwitch(settings.swap));
    // A state that is not finite gives look angles that are not either, and no pixel.
    return propagated.Succeeded() && IsFinite(position) && IsFinite(propagated.velocity);
}

bool PropagateToSky(const Propagator& satellite, const Observer& site, LookAngles& look, Vector& position,
                    Pixel& skyPixel, JulianDate jd, const SkyPlotSettings& settings) {
    return SkyOf(satellite.At(jd), site, look, position, skyPixel, jd, settings);
}

}  // namespace lumok
