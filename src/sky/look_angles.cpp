#include "sky/look_angles.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/geodetic.h"
#include "sky/refraction.h"

namespace lumok {
namespace {

constexpr double kLowestRefracted = -0.01;  // rad

// The trigonometry of the observer's latitude and sidereal angle. Keyed by the time and also
// by the observer's latitude and angle, so that moving the observer while the clock stands
// still is not answered from a stale cache.
struct LookAngleCache {
    bool filled = false;
    JulianDate time = 0.0;
    double latitude = 0.0;
    double theta = 0.0;
    double sinLatitude = 0.0;
    double cosLatitude = 0.0;
    double sinTheta = 0.0;
    double cosTheta = 0.0;
};

LookAngleCache cache;

}  // namespace

void ResetLookAngleCache() { cache = LookAngleCache{}; }

bool ComputeLookAngles(JulianDate jd, const Vector& position, const Vector& velocity, Observer& site, LookAngles& look,
                       Azimuth azimuth, Refraction refraction) {
    Vector observerPosition;
    Vector observerVelocity;
    ObserverState(jd, site, observerPosition, observerVelocity);
    if (!cache.filled || jd != cache.time || site.latitude != cache.latitude || site.theta != cache.theta) {
        cache.filled = true;
        cache.time = jd;
        cache.latitude = site.latitude;
        cache.theta = site.theta;
        cache.sinLatitude = std::sin(site.latitude);
        cache.cosLatitude = std::cos(site.latitude);
        cache.sinTheta = std::sin(site.theta);
        cache.cosTheta = std::cos(site.theta);
    }
    const double sinLat = cache.sinLatitude;
    const double cosLat = cache.cosLatitude;
    const double sinTheta = cache.sinTheta;
    const double cosTheta = cache.cosTheta;

    Vector range;
    look.range = VectorSubtract(position, observerPosition, range);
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
    VectorSubtract(velocity, observerVelocity, rangeVelocity);
    look.rangeRate = Dot(range, rangeVelocity) / look.range;

    if (refraction == Refraction::applied && look.elevation > kLowestRefracted) {
        look.elevation += SaemundssonRefraction(look.elevation);
    }
    return true;
}

}  // namespace lumok
