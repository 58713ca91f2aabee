#pragma once

namespace lumok {

// Moves the system's observer to the latitude and longitude (rad) and altitude (km) given on the
// command line, with the sine and cosine of the latitude filled in.
void PlaceObserver(double latitude, double longitude, double altitude);

}  // namespace lumok
