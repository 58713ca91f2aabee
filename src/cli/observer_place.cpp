#include "cli/observer_place.h"

#include <cmath>

#include "sky/observer.h"

namespace lumok {

void PlaceObserver(double latitude, double longitude, double altitude) {
    observer.latitude = latitude;
    observer.longitude = longitude;
    observer.altitude = altitude;
    observer.sinLatitude = std::sin(latitude);
    observer.cosLatitude = std::cos(latitude);
}

}  // namespace lumok
