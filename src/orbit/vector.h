#pragma once

namespace lumok {

// x, y, z and the magnitude w. Builders store a fresh magnitude; the models write
// x, y, z only and leave w to their callers.
struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

double Magnitude(Vector& v);
double VectorAdd(const Vector& a, const Vector& b, Vector& out);
double VectorSubtract(const Vector& a, const Vector& b, Vector& out);
// out.w becomes |k| v.w, without recomputing.
void ScalarMultiply(double k, const Vector& v, Vector& out);
double ScaleVector(double k, Vector& v);
double Dot(const Vector& a, const Vector& b);
double Cross(const Vector& a, const Vector& b, Vector& out);
// Recomputes both magnitudes first.
double AngleBetween(Vector& a, Vector& b);
// Divides by the stored w, stale or not.
void Normalize(Vector& v);

inline double Square(double x) { return x * x; }

// x, y and z are all finite (w is not looked at).
bool IsFinite(const Vector& v);

}  // namespace lumok
