#pragma once

#include "elements/element_set.h"
#include "sky/observer.h"

// Whether a satellite can be seen at all, from its element set in file units (a catalogue
// entry: inclination in degrees, mean motion in revolutions per day).
namespace lumok {

// A mean motion within 9e-05 of 1.0027 revolutions per day.
bool IsGeostationary(const ElementSet& entry);

// Whether the orbit can carry the satellite above the observer's horizon: the horizon angle at
// apogee plus the inclination (taken as 180 degrees less it for a retrograde orbit) exceeds the
// observer's latitude. False for a mean motion of 0.
bool PassPossible(const ElementSet& entry, const GeodeticPoint& site);

}  // namespace lumok
