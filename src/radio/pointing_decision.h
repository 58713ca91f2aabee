#pragma once

#include <optional>

#include "radio/radio_commands.h"

namespace lumok {

// Degrees.
struct PointingSettings {
    double stepDegrees = 0.5;       // the smallest change of either angle worth a command
    double minimumElevation = 0.0;  // below it the rotator parks
    double parkAzimuth = 0.0;
    double parkElevation = 0.0;
    friend bool operator==(const PointingSettings&, const PointingSettings&) = default;
};

// Where the rotator should point for a satellite at these look angles (degrees): at the satellite while it
// stands at or above the minimum elevation, else at the park position. The azimuth is brought to 0 to 360 and
// the elevation to 0 to 90, the range every rotator takes; nothing for angles that are not finite (no orbit).
std::optional<RotatorCommand> PointingFor(double azimuth, double elevation, const PointingSettings& settings);

// The command worth sending after the one sent last (none yet): the wanted one when either angle moved by at
// least the step (and by something), else nothing.
std::optional<RotatorCommand> NextRotatorCommand(const std::optional<RotatorCommand>& sent,
                                                 const RotatorCommand& wanted, double stepDegrees);

}  // namespace lumok
