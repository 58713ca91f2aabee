#include "app/devices/gps_observer.h"

#include <cstdint>

#include "app/session/observer_in_use.h"
#include "app/session/session.h"
#include "gps/fix_mode.h"
#include "gps/gps_reader.h"
#include "orbit/angles.h"

namespace lumok {
namespace {

constexpr double kMetresPerKilometre = 1000.0;

}  // namespace

void UpdateObserverFromGps(const GpsReading& reading) {
    if (reading.latitude == 0.0 || reading.longitude == 0.0) {
        return;
    }
    observer.latitude = reading.latitude * kDegreesToRadians;
    observer.longitude = reading.longitude * kDegreesToRadians;
    if (reading.altitude != 0.0) {
        observer.altitude = reading.altitude / kMetresPerKilometre;
    }
}

void TakeObserverFromGpsFix(const GpsReading& reading) {
    if (gpsReaderControl.gpsTracking != 1 ||
        (reading.fixMode != kTwoDimensionalFix && reading.fixMode != kThreeDimensionalFix)) {
        return;
    }
    observer.latitude = reading.latitude * kDegreesToRadians;
    observer.longitude = reading.longitude * kDegreesToRadians;
    // A two-dimensional fix has no altitude of its own: the stored one stays.
    if (reading.fixMode == kThreeDimensionalFix) {
        observer.altitude = reading.altitude / kMetresPerKilometre;
    }
}

}  // namespace lumok
