#pragma once

namespace lumok {

// "Position": the observer's latitude, longitude and altitude, typed in or taken from a city of
// "/Cities.loc" or from the GPS fix; "Calc" shows the observer's earth-centred position, "OK" stores the
// location with the chosen list entry.
void PositionDialog();

}  // namespace lumok
