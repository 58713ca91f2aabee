#include "app/devices/gps_observer.h"

#include <cstdint>

#include "gps/fix_mode.h"
#include "gps/gps_reader.h"
#include "orbit/angles.h"

namespace lumok {
namespace {

constexpr double kMetresPerKilometre = 1000.0;

}  // namespace

void UpdateObserverFromGps(const GpsReading& reading, Observer& site) {
    if (reading.latitude == 0.0 || reading.longitude == 0.0) {
        return;
    }
    site.latitude = reading.latitude * kDegreesToRadians;
    site.longitude = reading.longitude * kDegreesToRadians;
    if (reading.altitude != 0.0) {
        site.altitude = reading.altitude / kMetresPerKilometre;
    }
}

void TakeObserverFromGpsFix(const GpsReading& reading, const GpsReaderControl& gps, Observer& site) {
    if (gps.gpsTracking != 1 || (reading.fixMode != kTwoDimensionalFix && reading.fixMode != kThreeDimensionalFix)) {
        return;
    }
    site.latitude = reading.latitude * kDegreesToRadians;
    site.longitude = reading.longitude * kDegreesToRadians;
    // A two-dimensional fix has no altitude of its own: the stored one stays.
    if (reading.fixMode == kThreeDimensionalFix) {
        site.altitude = reading.altitude / kMetresPerKilometre;
    }
}

}  // namespace lumok
