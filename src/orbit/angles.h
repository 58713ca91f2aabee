#pragma once

namespace lumok {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
// The element files' and the displays' factor, a rounding of pi/180 in its 16th digit.
inline constexpr double kDegreesToRadians = 0.0174532925199433;
inline constexpr double kRadiansToDegrees = 57.29577951308232;
// An angle in degrees as the displays show it: divided by the factor, not multiplied by its inverse.
inline double DisplayDegrees(double radians) { return radians / kDegreesToRadians; }
// pi/180 to the last bit, as refraction and great-circle distances take it.
inline constexpr double kPiOver180 = kPi / 180.0;

// 1, -1 or 0.
double Sign(double x);
// Defined for |x| >= 1 as well: the sign of x times pi/2.
double ArcSin(double x);
double ArcCos(double x);
// The angle in [0, 2 pi) whose sine and cosine have the signs of sn and cs; (0, 0) gives 3 pi/2.
double ArcTanSinCos(double sn, double cs);
// Reduces x outside [0, 2 pi) to that turn.
double ReduceToOneTurn(double x);
// Reduces x to [0, 2 pi); inline, as the models reduce an angle already in the turn on most calls.
inline double FMod2Pi(double x) { return x >= 0.0 && x < kTwoPi ? x : ReduceToOneTurn(x); }

}  // namespace lumok
