#pragma once

#include <array>
#include <cstdint>

#include "sky/observer.h"
#include "sky/pixel.h"

namespace lumok {

// Whether the plot's north-south axis is turned over ("N-S swap").
enum class NorthSouth : std::uint8_t { asStored = 0, swapped = 1 };

// The stored switch "SNtoNS": any value but 0 swaps.
constexpr NorthSouth NorthSouthSwitch(std::int32_t snToNs) {
    return snToNs != 0 ? NorthSouth::swapped : NorthSouth::asStored;
}

// A 4 by 4 matrix of the views, rows one after another.
using TransformationMatrix = std::array<double, 16>;

inline constexpr TransformationMatrix kIdentityTransformation{1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                                                              0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};

// The sky plot's polar projection about the centre (rx, ry): the horizon at radius rx, the
// zenith at the centre, turned by the matrix's upper-left block. Writes the pixel, and answers
// true, only for elevations from 0 up to (not including) pi/2 with a finite azimuth and a pixel
// that is a 32-bit integer. With the identity and NorthSouth::asStored north lies below the centre and east
// to its left. The caller moves the result down by the plot's top margin.
// The plot sits below a band of this many pixels for the texts.
inline constexpr int kSkyPlotTop = 90;

// The plot's radius for a client area: half of the smaller side less the band, truncated. The disc
// fills the square from (0, kSkyPlotTop) with the centre at (radius, radius + kSkyPlotTop).
int SkyPlotRadius(int width, int height);

bool ProjectToSkyPlot(const TransformationMatrix& transformation, const LookAngles& look, Pixel& pixel, int rx, int ry,
                      NorthSouth northSouth);

}  // namespace lumok
