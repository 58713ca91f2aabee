#pragma once

#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "sky/observer.h"

namespace lumok {

// The tick's first step, and the repaint's: a reading whose latitude and longitude are both other
// than 0 moves the observer, and its altitude too when the GPS altitude is other than 0. Whether
// tracking is on is not asked, so the last position received keeps overriding the observer.
void UpdateObserverFromGps(const GpsReading& reading, Observer& site);

// With tracking on and a three-dimensional fix the observer takes the reading's position as it is,
// zeros included; with a two-dimensional fix its latitude and longitude, keeping the observer's altitude.
void TakeObserverFromGpsFix(const GpsReading& reading, const GpsReaderControl& gps, Observer& site);

}  // namespace lumok
