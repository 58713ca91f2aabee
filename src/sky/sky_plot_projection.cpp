#include "sky/sky_plot_projection.h"

#include <algorithm>
#include <cmath>

#include "orbit/angles.h"
#include "timecal/integer_helpers.h"

namespace lumok {

int SkyPlotRadius(int width, int height) { return (std::min(width, height) - kSkyPlotTop) / 2; }

bool ProjectToSkyPlot(const TransformationMatrix& transformation, const LookAngles& look, Pixel& pixel, int rx, int ry,
                      NorthSouth northSouth) {
    if (!(look.elevation >= 0.0 && look.elevation < kHalfPi) || !std::isfinite(look.azimuth)) {
        return false;
    }
    const double rho = rx - look.elevation * rx / kHalfPi;
    const double t = -rho * std::sin(look.azimuth);
    // Only the unswapped north-south offset is taken to whole pixels before the turn (rho is at
    // most rx, so it is an integer).
    const double u =
        northSouth == NorthSouth::swapped ? -rho * std::cos(look.azimuth) : IntegerPart(rho * std::cos(look.azimuth));
    // The offsets are whole pixels added to the centre: both they and the sums must be integers.
    const double x = t * transformation[0] + u * transformation[4];
    const double y = t * transformation[1] + u * transformation[5];
    if (!TruncatesToInteger(x) || !TruncatesToInteger(y) || !TruncatesToInteger(rx + std::trunc(x)) ||
        !TruncatesToInteger(ry + std::trunc(y))) {
        return false;
    }
    pixel.x = rx + IntegerPart(x);
    pixel.y = ry + IntegerPart(y);
    return true;
}

}  // namespace lumok
