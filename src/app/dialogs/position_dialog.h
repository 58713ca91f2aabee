#pragma once

#include "app/session/session.h"

namespace lumok {

// "Position": the session's observer's latitude, longitude and altitude, typed in or taken from a city of
// "/Cities.loc" or from the GPS fix, and the stored city chosen; "Calc" shows the typed place's earth-centred
// position, "OK" makes it the session's observer and stores it with the chosen list entry.
void PositionDialog(Session& session);

}  // namespace lumok
