#include "sky/catalogue_sky.h"

#include <cmath>

#include "orbit/vector.h"
#include "sky/precession.h"
#include "sky/sidereal_time.h"

namespace lumok {

CatalogueSky CatalogueSkyAt(JulianDate jd, const Observer& at) {
    const double lst = GreenwichSiderealTime(jd) + at.longitude;
    const double sinLst = std::sin(lst);
    const double cosLst = std::cos(lst);
    const double sinLatitude = std::sin(at.latitude);
    const double cosLatitude = std::cos(at.latitude);
    const PrecessionRotation ofDate = PrecessionBetween(kJ2000, jd);

    CatalogueSky sky;
    sky.site = at;
    Vector zenith{cosLatitude * cosLst, cosLatitude * sinLst, sinLatitude, 1.0};
    PrecessBack(ofDate, zenith);
    const double across = std::hypot(zenith.x, zenith.y);
    sky.site.sinLatitude = zenith.z;
    sky.site.cosLatitude = across;
    if (across > 0.0) {
        sky.sinLst = zenith.y / across;
        sky.cosLst = zenith.x / across;
    }

    // The catalogue's pole of date, on the observer's east and north axes of date: its azimuth is
    // how far the catalogue's north lies from the north of date.
    Vector pole{0.0, 0.0, 1.0, 1.0};
    Precess(ofDate, pole);
    const double east = -sinLst * pole.x + cosLst * pole.y;
    const double north = -sinLatitude * (cosLst * pole.x + sinLst * pole.y) + cosLatitude * pole.z;
    sky.azimuthTurn = std::atan2(east, north);
    return sky;
}

}  // namespace lumok
