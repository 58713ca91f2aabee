#pragma once

#include "app/session/session.h"

namespace lumok {

// "Position": the session's observer's latitude, longitude and altitude, typed in or taken from a city of
// "/Cities.loc" (listed by name) or from the GPS fix, and the stored city chosen; "Calc" shows the typed
// place's earth-centred position, "OK" makes it the session's observer and stores it with the chosen city.
// Both refuse a field that holds no number in its range, say which, and leave the dialog open.
void PositionDialog(Session& session);

}  // namespace lumok
