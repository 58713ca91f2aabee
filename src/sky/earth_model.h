#pragma once

namespace lumok {

// The earth model of every frame conversion: the models' equatorial radius with the
// WGS-84 flattening f = 1/298.257223563.
inline constexpr double kEarthEquatorialRadius = 6378.135;                    // km
inline constexpr double kEarthPolarRatio = 0.99664718933525254;               // 1 - f
inline constexpr double kEarthPolarRadius = 6356.7503209508013;               // km
inline constexpr double kEarthEccentricitySquared = 0.0066943799901413156;    // 1 - (1 - f)^2
inline constexpr double kEarthRadiusEccentricitySquared = 42.69765931841998;  // km
inline constexpr double kEarthRotationRate = 7.292115e-5;                     // rad/s

}  // namespace lumok
