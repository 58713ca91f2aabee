#pragma once

#include "platform/window/drawing_types.h"
#include "sky/pixel.h"

namespace lumok {

// The views' lines, pixel by pixel into the back buffer: with n the larger of |dx| and |dy|, the
// pixels from + (dx i / n, dy i / n) for i from 0 to n - 1, each coordinate truncated; the end point
// itself is not set. Only the part that falls on the back buffer is walked, so a line from a point
// far off the screen costs no more than one across it.
void PlotLine(Pixel from, Pixel to, platform::Rgb colour);

}  // namespace lumok
