#include "orbit/vector.h"

#include <cmath>

#include "orbit/angles.h"

namespace lumok {

double VectorAdd(const Vector& a, const Vector& b, Vector& out) {
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    out.z = a.z + b.z;
    return Magnitude(out);
}

double VectorSubtract(const Vector& a, const Vector& b, Vector& out) {
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    return Magnitude(out);
}

void ScalarMultiply(double k, const Vector& v, Vector& out) {
    out.x = k * v.x;
    out.y = k * v.y;
    out.z = k * v.z;
    out.w = std::fabs(k) * v.w;
}

double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Cross(const Vector& a, const Vector& b, Vector& out) {
    const double x = a.y * b.z - a.z * b.y;
    const double y = a.z * b.x - a.x * b.z;
    const double z = a.x * b.y - a.y * b.x;
    out.x = x;
    out.y = y;
    out.z = z;
    return Magnitude(out);
}

double AngleBetween(Vector& a, Vector& b) {
    Magnitude(a);
    Magnitude(b);
    return ArcCos(Dot(a, b) / (a.w * b.w));
}

void Normalize(Vector& v) {
    v.x /= v.w;
    v.y /= v.w;
    v.z /= v.w;
}

}  // namespace lumok
