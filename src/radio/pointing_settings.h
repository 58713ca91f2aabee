#pragma once

#include "radio/rotator_kind.h"

namespace lumok {

// Degrees, and seconds.
struct PointingSettings {
    double stepDegrees = 0.5;       // the smallest change of either angle worth a command
    double minimumElevation = 0.0;  // below it the rotator follows nothing and parks
    double parkAzimuth = 0.0;
    double parkElevation = 0.0;
    RotatorKind rotator{};
    double prepositionSeconds = 120.0;  // how long before a pass the rotator turns to where the pass begins
    friend bool operator==(const PointingSettings&, const PointingSettings&) = default;
};

}  // namespace lumok
