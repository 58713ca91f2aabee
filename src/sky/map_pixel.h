#pragma once

#include "sky/observer.h"
#include "sky/pixel.h"

namespace lumok {

// The world map's projection, turned by a quarter: latitude across (south at the left),
// longitude down (-180 degrees at the top). A longitude above pi is first brought below it,
// in the point itself. False, and no pixel written, for a point that has no pixel (a latitude or
// longitude that is not finite, or so large that the pixel is no 32-bit integer).
bool MapPixel(GeodeticPoint& point, Pixel& pixel, int width, int height);

}  // namespace lumok
