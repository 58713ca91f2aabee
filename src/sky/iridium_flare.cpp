#include "sky/iridium_flare.h"

#include <cmath>

#include "orbit/angles.h"

namespace lumok {
namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

Vector Unit(const Vector& v) {
    Vector u = v;
    Magnitude(u);
    Normalize(u);
    u.w = 1.0;
    return u;
}

// x X + y Y + z Z, magnitude not set.
Vector InFrame(double x, double y, double z, const Vector& bx, const Vector& by, const Vector& bz) {
    return {x * bx.x + y * by.x + z * bz.x, x * bx.y + y * by.y + z * bz.y, x * bx.z + y * by.z + z * bz.z, 0.0};
}

double Length(const Vector& v) {
    Vector copy = v;
    return Magnitude(copy);
}

double FlareMagnitude(double angle, double distance, double phaseAngle) {
    return -1.737 + 4.742 * std::log10(0.001282 * angle * kRadiansToDegrees * distance /
                                           (std::cos(phaseAngle / 2.0) + 1e-5) +
                                       0.047);
}

}  // namespace

double MirrorAngle(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer,
                   double tilt, double azimuth, double& phaseAngle) {
    const Vector bodyX = Unit(velocity);
    const Vector bodyZ = Unit(satellite);
    Vector bodyY;
    Cross(bodyX, bodyZ, bodyY);

    // The body basis rotated about y by the tilt, (x, y, z) to (x ca - z sa, y, x sa + z ca), then
    // about z by the azimuth, (x, y, z) to (x cb + y sb, -x sb + y cb, z).
    const double ca = std::cos(tilt);
    const double sa = std::sin(tilt);
    const double cb = std::cos(azimuth);
    const double sb = std::sin(azimuth);
    const Vector w1 = InFrame(ca * cb, -ca * sb, sa, bodyX, bodyY, bodyZ);  // the antenna normal
    const Vector w2 = InFrame(sb, cb, 0.0, bodyX, bodyY, bodyZ);
    const Vector w3 = InFrame(-sa * cb, sa * sb, ca, bodyX, bodyY, bodyZ);

    Vector sight;
    VectorSubtract(satellite, observer, sight);
    Normalize(sight);
    const double p1 = -Dot(sight, w1);
    if (p1 < 0.0) {
        return kNoFlare;
    }
    const double p2 = Dot(sight, w2);
    const double p3 = Dot(sight, w3);
    Vector reflected{p1 * w1.x + p2 * w2.x + p3 * w3.x, p1 * w1.y + p2 * w2.y + p3 * w3.y,
                     p1 * w1.z + p2 * w2.z + p3 * w3.z, 0.0};
    Vector toSun;
    VectorSubtract(sun, satellite, toSun);
    Normalize(toSun);
    const double angle = AngleBetween(toSun, reflected);
    phaseAngle = kPi - AngleBetween(sight, toSun);
    return angle;
}

double IridiumFlare(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer,
                    double& phaseAngle, double& flareAngle, int& antenna) {
    double best = kNoFlare;
    int bestAntenna = 1;
    for (int number = 1; number <= static_cast<int>(kMainMissionAntennas.size()); ++number) {
        const MainMissionAntenna& mma = kMainMissionAntennas[static_cast<std::size_t>(number - 1)];
        const double angle = MirrorAngle(sun, satellite, velocity, observer, mma.tilt, mma.azimuth, phaseAngle);
        flareAngle = angle;
        if (number == 1 || angle < best) {
            best = angle;
            bestAntenna = number;
        }
        if (angle <= kFlareThreshold) {
            antenna = number;
            return FlareMagnitude(angle, Length(satellite) - Length(observer), phaseAngle);
        }
    }
    flareAngle = best;
    antenna = bestAntenna;
    return kNoFlare;
}

}  // namespace lumok
