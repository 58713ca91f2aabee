#include "sky/sun.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/geodetic.h"

namespace lumok {

double DeltaT(JulianDate jd) {
    return 26.465 + 0.00204687748 * (jd - 2433232.0) + 1.886913 * std::sin((jd - 2442363.25) * 0.0005212855709);
}

double MeanObliquity(JulianDate jd) {
    const double t = ((jd - 2451545.0) / 36525.0) / 10.0;
    const double arcseconds =
        84381.406173 +
        t * (-468.3396 +
             t * (-0.0175 +
                  t * (1.9989 +
                       t * (-0.005138 +
                            t * (-0.0024967 +
                                 t * (-3.905e-5 + t * (7.12e-7 + t * (2.787e-7 + t * (5.79e-9 + t * 2.45e-10)))))))));
    return arcseconds * kArcsecondsToRadians;
}

void SunPosition(JulianDate jd, Vector& position) {
    const double t = ((jd - 2451545.0) + DeltaT(jd) / 86400.0) / 36525.0;
    const double m =
        FMod2Pi(6.24005996669206 + (628.3019553260526 - (2.72096830385916e-6 + 8.377580409572783e-9 * t) * t) * t);
    const double e = 0.016708617 - (4.2037e-5 + 1.236e-7 * t) * t;
    const double centre = (0.03341607385868344 - (8.407251006856687e-5 + 2.4434609527920616e-7 * t) * t) * std::sin(m) +
                          (0.0003489436773512264 - 1.7627825445142732e-6 * t) * std::sin(2.0 * m) +
                          5.061454830783557e-6 * std::sin(3.0 * m);
    const double meanLongitude = FMod2Pi(4.895062993880051 + (628.3319667861393 + 5.291838292046808e-6 * t) * t);
    const double node = FMod2Pi(2.18235969669371 - 33.757041381353055 * t);
    // Aberration (0.00569 degrees) and nutation in longitude (0.00478 degrees sin node).
    const double lambda =
        FMod2Pi(meanLongitude + centre - 9.930923443847736e-5 - 8.342673824532897e-5 * std::sin(node));
    const double eps = MeanObliquity(jd);
    const double r = kAstronomicalUnit * 1.000001018 * (1.0 - e * e) / (1.0 + e * std::cos(FMod2Pi(m + centre)));
    position.x = r * std::cos(lambda);
    position.y = r * std::sin(lambda) * std::cos(eps);
    position.z = r * std::sin(lambda) * std::sin(eps);
    position.w = r;
}

void SubSolarPoint(JulianDate jd, GeodeticPoint& point) {
    Vector sun;
    SunPosition(jd, sun);
    PositionToGeodetic(jd, sun, point);
}

}  // namespace lumok
