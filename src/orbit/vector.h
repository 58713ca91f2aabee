#pragma once

#include <cmath>

namespace lumok {

// x, y, z and the magnitude w. Builders store a fresh magnitude; the models write
// x, y, z only and leave w to their callers.
struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

// Magnitude and ScaleVector are inline: every propagation and look angle takes a few.
inline double Magnitude(Vector& v) {
    v.w = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return v.w;
}

double VectorAdd(const Vector& a, const Vector& b, Vector& out);
double VectorSubtract(const Vector& a, const Vector& b, Vector& out);
// out.w becomes |k| v.w, without recomputing.
void ScalarMultiply(double k, const Vector& v, Vector& out);

inline double ScaleVector(double k, Vector& v) {
    v.x *= k;
    v.y *= k;
    v.z *= k;
    return Magnitude(v);
}

double Dot(const Vector& a, const Vector& b);
double Cross(const Vector& a, const Vector& b, Vector& out);
// Recomputes both magnitudes first.
double AngleBetween(Vector& a, Vector& b);
// Divides by the stored w, stale or not.
void Normalize(Vector& v);

inline double Square(double x) { return x * x; }

// x, y and z are all finite (w is not looked at). Inline: every propagation asks it twice.
inline bool IsFinite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace lumok
