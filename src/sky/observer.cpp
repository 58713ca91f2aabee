#include "sky/observer.h"

#include <cmath>

namespace lumok {

Observer ObserverAt(double latitude, double longitude, double altitude) {
    return {{latitude, longitude, altitude, 0.0}, std::sin(latitude), std::cos(latitude)};
}

Observer DefaultObserver() {
    return ObserverAt(kDefaultObserverLatitude, kDefaultObserverLongitude, kDefaultObserverAltitude);
}

}  // namespace lumok
