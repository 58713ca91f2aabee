#include "sky/iridium_flare.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "orbit/angles.h"

namespace lumok {
namespace {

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
    return -1.737 +
           4.742 * std::log10(0.001282 * angle * kRadiansToDegrees * distance / (std::cos(phaseAngle / 2.0) + 1e-5) +
                              0.047);
}

// What every antenna of one satellite at one instant shares: the body axes, the line of sight
// (observer to satellite) and the sun's direction (from the satellite), all of unit length but Y.
struct Geometry {
    Vector bodyX;
    Vector bodyY;
    Vector bodyZ;
    Vector sight;
    Vector toSun;
};

Geometry MirrorGeometry(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer) {
    Geometry g;
    g.bodyX = Unit(velocity);
    g.bodyZ = Unit(satellite);
    Cross(g.bodyX, g.bodyZ, g.bodyY);
    VectorSubtract(satellite, observer, g.sight);
    Normalize(g.sight);
    VectorSubtract(sun, satellite, g.toSun);
    Normalize(g.toSun);
    return g;
}

struct AntennaTurn {
    double cosTilt;
    double sinTilt;
    double cosAzimuth;
    double sinAzimuth;
};

AntennaTurn Turn(double tilt, double azimuth) {
    return {std::cos(tilt), std::sin(tilt), std::cos(azimuth), std::sin(azimuth)};
}

double AngleOnAntenna(Geometry g, const AntennaTurn& turn, double& phaseAngle) {
    // The body basis rotated about y by the tilt a, (x, y, z) to (x ca - z sa, y, x sa + z ca),
    // then about z by the azimuth b, (x, y, z) to (x cb + y sb, -x sb + y cb, z).
    const double ca = turn.cosTilt;
    const double sa = turn.sinTilt;
    const double cb = turn.cosAzimuth;
    const double sb = turn.sinAzimuth;
    const Vector w1 = InFrame(ca * cb, -ca * sb, sa, g.bodyX, g.bodyY, g.bodyZ);  // the antenna normal
    const Vector w2 = InFrame(sb, cb, 0.0, g.bodyX, g.bodyY, g.bodyZ);
    const Vector w3 = InFrame(-sa * cb, sa * sb, ca, g.bodyX, g.bodyY, g.bodyZ);

    const double p1 = -Dot(g.sight, w1);
    if (p1 < 0.0) {
        return kNoFlare;
    }
    const double p2 = Dot(g.sight, w2);
    const double p3 = Dot(g.sight, w3);
    Vector reflected{p1 * w1.x + p2 * w2.x + p3 * w3.x, p1 * w1.y + p2 * w2.y + p3 * w3.y,
                     p1 * w1.z + p2 * w2.z + p3 * w3.z, 0.0};
    const double angle = AngleBetween(g.toSun, reflected);
    phaseAngle = kPi - AngleBetween(g.sight, g.toSun);
    return angle;
}

const std::array<AntennaTurn, 3> kAntennaTurns{Turn(kMainMissionAntennas[0].tilt, kMainMissionAntennas[0].azimuth),
                                               Turn(kMainMissionAntennas[1].tilt, kMainMissionAntennas[1].azimuth),
                                               Turn(kMainMissionAntennas[2].tilt, kMainMissionAntennas[2].azimuth)};

}  // namespace

double MirrorAngle(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer,
                   double tilt, double azimuth, double& phaseAngle) {
    return AngleOnAntenna(MirrorGeometry(sun, satellite, velocity, observer), Turn(tilt, azimuth), phaseAngle);
}

double IridiumFlare(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer,
                    double& phaseAngle, double& flareAngle, int& antenna) {
    const Geometry geometry = MirrorGeometry(sun, satellite, velocity, observer);
    double best = kNoFlare;
    int bestAntenna = 1;
    for (int number = 1; number <= static_cast<int>(kAntennaTurns.size()); ++number) {
        const double angle = AngleOnAntenna(geometry, kAntennaTurns[static_cast<std::size_t>(number - 1)], phaseAngle);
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
