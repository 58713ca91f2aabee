#pragma once

namespace lumok {

// The report's ISIMP, shared by the models: set by the SGP4 and SGP8 initialisations
// (and to 1 by SDP8's). Only the models read it.
extern int simpleOrbitFlag;

// Clears the shared model flags (ISIMP and the deep-space flags) before every start.
void ResetModelState();

}  // namespace lumok
