#include "app/views/sky_flare_search.h"

#include <algorithm>
#include <cmath>

#include "orbit/angles.h"
#include "platform/window/back_buffer.h"
#include "predict/prediction_step.h"
#include "sky/magnitude_marker.h"
#include "sky/observer.h"
#include "timecal/integer_helpers.h"

namespace lumok {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// The next step, seconds: shorter high in the sky and near a flare.
double FlareSearchStep(double elevation, double flareAngle) {
    const bool high = elevation >= 50.0 * kDegreesToRadians;
    if (flareAngle > 30.0 * kDegreesToRadians) {
        return high ? 4.0 : 9.0;
    }
    if (flareAngle >= 9.0 * kDegreesToRadians) {
        return high ? 1.0 : 5.0;
    }
    return high ? 1.0 : 2.0;
}

void DrawFlareSquare(Pixel centre, platform::Rgb colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            platform::SetPixel({centre.x + dx, centre.y + dy}, colour);
        }
    }
}

}  // namespace

platform::Rgb FlareColour(double magnitude) {
    const double green = std::clamp(100.0 - 40.0 * magnitude, 1.0, 255.0);
    return {180, static_cast<std::uint8_t>(IntegerPart(green)), 0};
}

void DrawFlareSearch(const SkyPlot& plot, const Propagator& satellite, JulianDate currentTime) {
    const JulianDate end = currentTime + kFlareSearchSeconds / kSecondsPerDay;
    const JulianDate limit = currentTime + kFlareSearchLimitSeconds / kSecondsPerDay;
    Propagator flareSatellite = satellite;
    flareSatellite.Restart();
    Observer site = plot.observer;  // the step's parameter is not const
    bool up = false;
    for (JulianDate t = currentTime - kFlareSearchSeconds / kSecondsPerDay; (t < end || up) && t < limit;) {
        LookAngles look;
        Vector position;
        Pixel plotted;
        PropagateToSky(satellite, plot.observer, look, position, plotted, t, plot.settings);
        StepOutputs out;
        const StepStatus status = PredictionStep(t, flareSatellite, site, PredictionMode::flares, out);
        Pixel pixel;
        if (status == StepStatus::Flare && out.magnitude != kNoMagnitude && std::isfinite(out.magnitude) &&
            ProjectOnSkyPlot(plot, look, pixel)) {
            DrawFlareSquare(pixel, FlareColour(out.magnitude));
        }
        up = look.elevation > 0.0;
        t += FlareSearchStep(look.elevation, out.flareAngle) / kSecondsPerDay;
    }
}

}  // namespace lumok
