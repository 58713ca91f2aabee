#include "sky/sky_plot_projection.h"

#include <cmath>

#include "orbit/angles.h"
#include "timecal/integer_helpers.h"

namespace lumok {

void ProjectToSkyPlot(const TransformationMatrix& transformation, const LookAngles& look, Pixel& pixel, int rx,
                      int ry, std::int32_t swap) {
    if (!(look.elevation >= 0.0 && look.elevation < kHalfPi)) {
        return;
    }
    const double rho = rx - look.elevation * rx / kHalfPi;
    const double t = -rho * std::sin(look.azimuth);
    // Only the unswapped north-south offset is taken to whole pixels before the turn.
    const double u = swap != 0 ? -rho * std::cos(look.azimuth) : IntegerPart(rho * std::cos(look.azimuth));
    pixel.x = rx + IntegerPart(t * transformation[0] + u * transformation[4]);
    pixel.y = ry + IntegerPart(t * transformation[1] + u * transformation[5]);
}

}  // namespace lumok
