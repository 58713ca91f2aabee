#pragma once

#include <cstdint>

#include "sky/pixel.h"

namespace lumok {

// The views' uses of the stylus point, tested in their satellite loops on the position just
// computed. A pick makes the satellite current at once (the working set follows with its next
// propagation) and consumes the point, so later satellites of the loop meet (0, 0).

// The map view: a selected satellite whose icon centre lies less than 9 pixels from the stylus point,
// horizontally and vertically. Whether it was picked.
bool PickFromMap(std::int32_t index, Pixel iconCentre);

// The sky view, only while no pick has been made during the present stylus contact: less than 7
// pixels; the pick is then done until the stylus is lifted.
bool PickFromSky(std::int32_t index, Pixel plotted);

// The sky view's clock corner (x 2 to 99, y 2 to 49): the time mode takes its next step and the
// point becomes (1, 1), so that the repaints of the same contact do not cycle again. Whether it did.
bool CycleClockFromCorner();

}  // namespace lumok
