#include "gps/gps_reading.h"

namespace lumok {

SharedGpsReading gpsReading;

GpsReading CopyGpsReading(SharedGpsReading& shared) {
    const std::lock_guard guard(shared.lock);
    return shared.reading;
}

void ClearGpsFixMode(SharedGpsReading& shared) {
    const std::lock_guard guard(shared.lock);
    shared.reading.fixMode = 0;
}

}  // namespace lumok
