#pragma once

#include <cstdint>

#include "app/session/session.h"

namespace lumok {

// Makes the entry current (kept within the loaded catalogue), copies it into the tracking working set
// and asks for its radio frequencies to be looked up.
void MakeSatelliteCurrent(Session& session, std::int32_t index);

// The Down key goes to the next selected satellite, the Up key to the previous one, without wrapping
// round; a move clears the stylus pick. Either way the current satellite is made current again.
enum class SatelliteStep { previous, next };
void StepCurrentSatellite(Session& session, SatelliteStep step);

// A stored "Sat_Display" may name an entry that the loaded catalogue does not have: brings the
// current satellite within 0 to count - 1 (0 when the catalogue is empty).
void KeepCurrentSatelliteInCatalogue(Session& session);

// After the selection changed under it: the current satellite within the catalogue, and when that one is
// not selected the first selected one (it stays when none is).
void KeepCurrentSatelliteSelected(Session& session);

}  // namespace lumok
