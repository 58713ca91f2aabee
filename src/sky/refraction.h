#pragma once

#include "sky/observer.h"

namespace lumok {

// Saemundsson's refraction (rad) for a true elevation (rad): 1.02 arcminutes over the tangent
// of the elevation plus 10.3 degrees over (the elevation in degrees + 5.11).
double SaemundssonRefraction(double elevation);

// Replaces the true elevation by the apparent one, refining Saemundsson's first estimate with
// Bennett's formula; elevations at or below -0.5 degrees are left alone.
void ApparentElevation(LookAngles& look);

// Bennett's refraction (rad), with his small correction, for an apparent elevation (rad).
double RefractionAtApparentElevation(double elevation);

}  // namespace lumok
