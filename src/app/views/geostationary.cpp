#include "app/views/geostationary.h"

#include <cmath>

namespace lumok {

bool TurnsWithTheEarth(const ElementSet& working, double tolerance) {
    constexpr double kEarthTurn = 0.004375;  // rad/min
    return std::fabs(working.xno - kEarthTurn) < tolerance;
}

}  // namespace lumok
