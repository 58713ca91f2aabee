#include "app/views/sky_plot.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/sun.h"

namespace lumok {
namespace {

// The sun below the horizon is drawn on the rim.
constexpr double kSunRimElevation = 0.01;  // rad

bool LookAt(const SkyPlot& plot, const Vector& position, JulianDate time, LookAngles& look) {
    const Vector still{};
    ComputeLookAngles(ObserverFrameAt(time, plot.observer), position, still, look, Azimuth::always,
                      RefractionSwitch(plot.settings.refraction));
    return std::isfinite(look.azimuth) && std::isfinite(look.elevation);
}

}  // namespace

SkyPlot CurrentSkyPlot(const ViewTransformation& transformation, const Settings& settings, const Observer& observer,
                       platform::Size client) {
    SkyPlot plot;
    plot.radius = SkyPlotRadius(client.width, client.height);
    plot.size = plot.radius * 2;
    plot.settings.refraction = settings.applyRefraction;
    plot.settings.swap = settings.swapNorthSouth;
    plot.settings.radius = plot.radius;
    plot.settings.transformation = transformation.matrix;
    plot.observer = observer;
    return plot;
}

bool ProjectOnSkyPlot(const SkyPlot& plot, const LookAngles& look, Pixel& pixel) {
    if (!std::isfinite(look.azimuth) || !std::isfinite(look.elevation) || look.elevation < 0.0 ||
        look.elevation >= kHalfPi) {
        return false;
    }
    Pixel projected;
    if (!ProjectToSkyPlot(plot.settings.transformation, look, projected, plot.radius, plot.radius,
                          NorthSouthSwitch(plot.settings.swap))) {
        return false;
    }
    pixel = {projected.x, projected.y + kSkyPlotTop};
    return true;
}

bool ProjectSun(const SkyPlot& plot, Pixel& pixel, LookAngles& look, JulianDate time, Vector& sunPosition) {
    SunPosition(time, sunPosition);
    if (!LookAt(plot, sunPosition, time, look)) {
        return false;
    }
    LookAngles onPlot = look;
    if (onPlot.elevation < 0.0) {
        onPlot.elevation = kSunRimElevation;
    }
    return ProjectOnSkyPlot(plot, onPlot, pixel);
}

bool ProjectPlanet(const SkyPlot& plot, Pixel& pixel, LookAngles& look, JulianDate time, int body) {
    Vector position;
    PlanetGeocentric(time, body, position);
    return LookAt(plot, position, time, look) && ProjectOnSkyPlot(plot, look, pixel);
}

}  // namespace lumok
