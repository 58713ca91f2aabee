#pragma once

#include "sky/observer.h"

namespace lumok {

// The point of a satellite's visibility circle that lies in the bearing (degrees from north)
// from its sub-satellite point; only latitude and longitude (rad, longitude in [0, 2 pi]) are set.
GeodeticPoint FootprintPoint(const GeodeticPoint& subPoint, double bearing);

}  // namespace lumok
