#pragma once

namespace lumok {

// Distance in metres on a sphere of the equatorial radius; arguments in degrees, in this order.
double GreatCircleDistance(double lat1, double lat2, double lon1, double lon2);

}  // namespace lumok
