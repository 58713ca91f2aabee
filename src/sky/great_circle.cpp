#include "sky/great_circle.h"

#include <algorithm>
#include <cmath>

#include "orbit/angles.h"
#include "sky/earth_model.h"

namespace lumok {

double GreatCircleDistance(double lat1, double lat2, double lon1, double lon2) {
    const double halfLat = std::sin((lat2 - lat1) * kPiOver180 / 2.0);
    const double halfLon = std::sin((lon2 - lon1) * kPiOver180 / 2.0);
    // Rounding can take V a hair past 1 for antipodal points.
    const double v = std::clamp(
        halfLat * halfLat + halfLon * halfLon * std::cos(lat1 * kPiOver180) * std::cos(lat2 * kPiOver180), 0.0, 1.0);
    return 1000.0 * kEarthEquatorialRadius * 2.0 * std::atan2(std::sqrt(v), std::sqrt(1.0 - v));
}

}  // namespace lumok
