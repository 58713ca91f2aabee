#pragma once

#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// The observer's sky as the star catalogue's frame (the mean equator and equinox of J2000) sees it:
// the sidereal time and latitude of the observer's zenith in that frame, and the turn of the
// horizon between that frame's north and the north of date. StarLookAngles fed with the first two
// and its azimuths turned by the third puts the catalogue's stars at their places of date, where
// the planets, the sun and the satellites are, for one rotation per time instead of one per star.
// Proper motion is left out: from 2000 to 2050 it moves most of these stars by less than 5
// arcseconds, the fastest (Alpha Centauri) by 3 arcminutes.
struct CatalogueSky {
    double sinLst = 0.0;
    double cosLst = 1.0;
    Observer site;             // only its sinLatitude and cosLatitude are read
    double azimuthTurn = 0.0;  // rad, added to the azimuths StarLookAngles gives
};

// The sky of the observer's latitude and longitude at the time; the observer's own sine and
// cosine of latitude are not read.
CatalogueSky CatalogueSkyAt(JulianDate jd, const Observer& at);

}  // namespace lumok
