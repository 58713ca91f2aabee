#include "sky/look_angles.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/refraction.h"

namespace lumok {
namespace {

constexpr double kLowestRefracted = -0.01;  // rad

}  // namespace

bool ComputeLookAngles(const ObserverFrame& frame, const Vector& position, const Vector& velocity, LookAngles& look,
                       Azimuth azimuth, Refraction refraction) {
    const double sinLat = frame.sinLatitude;
    const double cosLat = frame.cosLatitude;
    const double sinTheta = frame.sinTheta;
    const double cosTheta = frame.cosTheta;

    Vector range;
    look.range = VectorSubtract(position, frame.position, range);
    look.elevation =
        ArcSin((cosLat * cosTheta * range.x + cosLat * sinTheta * range.y + sinLat * range.z) / look.range);

    if (azimuth == Azimuth::onlyAboveHorizon && look.elevation < 0.0) {
        look.azimuth = 0.0;
        look.rangeRate = 0.0;
        return false;
    }
    const double topSouth = sinLat * cosTheta * range.x + sinLat * sinTheta * range.y - cosLat * range.z;
    const double topEast = -sinTheta * range.x + cosTheta * range.y;
    if (topSouth == 0.0) {
        // Due east or west (or the zenith): the quotient below would take its sign from the zero's.
        look.azimuth = topEast > 0.0 ? kHalfPi : (topEast < 0.0 ? 3.0 * kHalfPi : 0.0);
    } else {
        look.azimuth = std::atan(-topEast / topSouth);
        if (topSouth > 0.0) {
            look.azimuth += kPi;
        }
        if (look.azimuth < 0.0) {
            look.azimuth += kTwoPi;
        }
    }

    Vector rangeVelocity;
    VectorSubtract(velocity, frame.velocity, rangeVelocity);
    look.rangeRate = Dot(range, rangeVelocity) / look.range;

    if (refraction == Refraction::applied && look.elevation > kLowestRefracted) {
        look.elevation += SaemundssonRefraction(look.elevation);
    }
    return true;
}

}  // namespace lumok
