#include "sky/view_propagation.h"

#include "orbit/constants.h"
#include "sky/geodetic.h"
#include "sky/look_angles.h"
#include "sky/map_pixel.h"
#include "sky/observer_frame.h"

namespace lumok {
namespace {

// What both forms of PropagateToGround do after the front end's propagation.
bool ToGround(bool propagated, GeodeticPoint& point, const Vector& position, Vector& velocity, Pixel& mapPixel,
              JulianDate jd, int width, int height) {
    if (!propagated) {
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

// What both forms of PropagateToSky do after the front end's propagation.
bool ToSky(bool propagated, LookAngles& look, const Vector& position, const Vector& velocity, Pixel& skyPixel,
           JulianDate jd, const SkyPlotSettings& settings, const Observer& site) {
    ComputeLookAngles(ObserverFrameAt(jd, site), position, velocity, look, Azimuth::onlyAboveHorizon,
                      RefractionSwitch(settings.refraction));
    ProjectToSkyPlot(settings.transformation, look, skyPixel, settings.radius, settings.radius,
                     NorthSouthSwitch(settings.swap));
    // A state that is not finite gives look angles that are not either, and no pixel.
    return propagated && IsFinite(position) && IsFinite(velocity);
}

}  // namespace

bool PropagateToGround(ElementSet& working, const ElementSet& entry, GeodeticPoint& point, Vector& position,
                       Vector& velocity, Pixel& mapPixel, JulianDate jd, Start start, ModelFamily family, int width,
                       int height) {
    const bool propagated = PropagateUntimed(jd, working, entry, position, velocity, start, family);
    return ToGround(propagated, point, position, velocity, mapPixel, jd, width, height);
}

bool PropagateToGround(ElementSet& working, std::int32_t index, GeodeticPoint& point, Vector& position,
                       Vector& velocity, Pixel& mapPixel, JulianDate jd, Start start, ModelFamily family, int width,
                       int height) {
    const bool propagated = PropagateUntimed(jd, working, index, position, velocity, start, family);
    return ToGround(propagated, point, position, velocity, mapPixel, jd, width, height);
}

bool PropagateToSky(const ElementSet& entry, ElementSet& working, LookAngles& look, Vector& position, Pixel& skyPixel,
                    JulianDate jd, Start start, ModelFamily family, const SkyPlotSettings& settings,
                    const Observer& site) {
    Vector velocity;
    const bool propagated = PropagateUntimed(jd, working, entry, position, velocity, start, family);
    return ToSky(propagated, look, position, velocity, skyPixel, jd, settings, site);
}

bool PropagateToSky(std::int32_t index, ElementSet& working, LookAngles& look, Vector& position, Pixel& skyPixel,
                    JulianDate jd, Start start, ModelFamily family, const SkyPlotSettings& settings,
                    const Observer& site) {
    Vector velocity;
    const bool propagated = PropagateUntimed(jd, working, index, position, velocity, start, family);
    return ToSky(propagated, look, position, velocity, skyPixel, jd, settings, site);
}

}  // namespace lumok
