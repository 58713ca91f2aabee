#pragma once

#include "elements/element_set.h"

namespace lumok::test {

// A polar orbit whose perigee, over the north pole, lies below the earth's equatorial radius but above the
// ice: seen from the pole it stands high in the sky, yet it is no orbit.
inline void MakePolarOrbitBelowTheEquatorialRadius(ElementSet& set) {
    set.xincl = 90.0;
    set.omegao = 90.0;
    set.eo = 0.0612;
    set.xmo = 0.0;
    set.xno = 15.53;
    set.bstar = 0.0;
    set.xndt2o = 0.0;
}

}  // namespace lumok::test
