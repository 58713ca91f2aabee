#pragma once

// The physical constants shared by SGP4, SDP4, SGP8 and SDP8, in the report's units
// (earth radii, minutes). The multiples of CK2 and CK4 are fixed literals rather than
// products so that every model sees the same bits.
namespace lumok {

inline constexpr double kXke = 0.0743669161;  // sqrt(GM), earth radii^1.5 per minute
inline constexpr double kCk2 = 0.0005413079;  // J2 AE^2 / 2
inline constexpr double kCk2Times1p5 = 0.00081196185;
inline constexpr double kCk2Times0p75 = 0.000405980925;
inline constexpr double kCk2Times2 = 0.0010826158;
inline constexpr double kCk2Times3 = 0.0016239237;
inline constexpr double kCk4 = 6.2098875e-07;  // -3/8 J4 AE^4
inline constexpr double kCk4Times1p25 = 7.762359375e-07;
inline constexpr double kA3ovk2 = 0.004690140306468833;  // -J3 / CK2, before the factor AE^3
inline constexpr double kQoms2t = 1.88027916e-09;        // (q0 - s)^4, earth radii^4
inline constexpr double kS = 1.01222928;                 // density function parameter, earth radii
inline constexpr double kXkmper = 6378.135;              // kilometres per earth radius
inline constexpr double kAe = 1.0;
inline constexpr double kXmnpda = 1440.0;  // minutes per day
inline constexpr double kTothrd = 0.6666666666666666;
inline constexpr double kE6a = 1e-06;  // Kepler iteration tolerance

// Perigee distance (earth radii) below which SGP4 and SGP8 drop to the simple orbit: 220 km.
inline constexpr double kSimpleOrbitPerigee = 1.034492841559484;

// Kilometres per second in one earth radius per minute (XKMPER * 1440 / 86400).
inline constexpr double kVelocityToKmPerSecond = 106.30225;

// Periods (minutes) from which the deep-space member of a family is used.
inline constexpr double kDeepSpacePeriod = 225.0;

}  // namespace lumok
