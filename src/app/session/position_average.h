#pragma once

#include <array>
#include <cstdint>

#include "gps/gps_reading.h"

namespace lumok {

inline constexpr std::int32_t kMaxPositionSamples = 10000;

// The running average of the GPS position that the GPS status page shows; it restarts when its
// count passes 10000.
struct PositionAverage {
    std::int32_t count = 0;
    double latitudeSum = 0.0;   // degrees
    double longitudeSum = 0.0;  // degrees
    double altitudeSum = 0.0;   // metres
    // Running sums of (sample minus the mean so far) squared.
    double latitudeSquaredDeviations = 0.0;
    double longitudeSquaredDeviations = 0.0;
    double altitudeSquaredDeviations = 0.0;
    // Sample number n (1 to 10000) at index n; index 0 stays unused.
    std::array<double, kMaxPositionSamples + 1> latitudeSamples{};
    std::array<double, kMaxPositionSamples + 1> longitudeSamples{};
};

// Adds the reading's position when its HDOP is below 3.5 and its latitude and longitude are both
// other than 0; whether it did.
bool AccumulatePositionAverage(const GpsReading& reading, PositionAverage& average);

}  // namespace lumok
