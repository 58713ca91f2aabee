/*
 * Folds accepted GPS readings one at a time into sums, squared deviations and stored samples, all
 * held by the caller's PositionAverage.
 */
#include "app/session/position_average.h"

#include <cstddef>

namespace lumok {
namespace {

constexpr double kDilutionLimit = 3.5;

double Squared(double x) { return x * x; }

}  // namespace

bool AccumulatePositionAverage(const GpsReading& reading, PositionAverage& average) {
    // The comparison is negated so that an HDOP that is NaN is refused too.
    if (!(reading.hdop < kDilutionLimit) || reading.latitude == 0.0 || reading.longitude == 0.0) {
        return false;
    }
    // The sample arrays are not cleared here, so after a restart only indexes 1 to count belong to
    // the present average.
    if (average.count > kMaxPositionSamples - 1) {
        average.count = 0;
        average.latitudeSum = average.longitudeSum = average.altitudeSum = 0.0;
        average.latitudeSquaredDeviations = average.longitudeSquaredDeviations = 0.0;
        average.altitudeSquaredDeviations = 0.0;
    }
    ++average.count;
    average.latitudeSum += reading.latitude;
    average.longitudeSum += reading.longitude;
    average.altitudeSum += reading.altitude;
    const double count = average.count;
    // The mean already includes this reading: latitudes 10 and then 12 add 0 and then 1.
    average.latitudeSquaredDeviations += Squared(reading.latitude - average.latitudeSum / count);
    average.longitudeSquaredDeviations += Squared(reading.longitude - average.longitudeSum / count);
    average.altitudeSquaredDeviations += Squared(reading.altitude - average.altitudeSum / count);
    const auto sample = static_cast<std::size_t>(average.count);
    average.latitudeSamples[sample] = reading.latitude;
    average.longitudeSamples[sample] = reading.longitude;
    return true;
}

}  // namespace lumok
