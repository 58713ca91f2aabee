#pragma once

#include "elements/element_set.h"

namespace lumok {

// How close to the earth's turn a mean motion (rad/min) must be for a view to leave out the satellite's
// track: the sky view and the world map draw the line in different places.
inline constexpr double kSkyGeostationaryTolerance = 0.0003;
inline constexpr double kMapGeostationaryTolerance = 0.0004;

// Whether a started working set's mean motion lies within the tolerance of 0.004375 rad/min.
bool TurnsWithTheEarth(const ElementSet& working, double tolerance);

}  // namespace lumok
