#pragma once

#include <cstdint>
#include <span>

#include "sky/catalogue_sky.h"
#include "sky/look_angles.h"
#include "sky/observer.h"
#include "sky/star_catalogue.h"

namespace lumok {

// Elevation (refracted when asked) and, when the star is up, azimuth of a star for
// the local sidereal time given by its sine and cosine, from the observer's sinLatitude and
// cosLatitude. Only azimuth and elevation are written; true when the star is above the horizon.
bool StarLookAngles(double sinLst, double cosLst, double sinRa, double cosRa, double sinDec, double cosDec,
                    const Observer& site, LookAngles& look, Refraction refraction);

// The look angles of a catalogue entry in the sky given: StarLookAngles, its azimuth turned.
bool CatalogueStarLookAngles(const CatalogueSky& sky, std::int32_t entry, LookAngles& look, Refraction refraction);

// A star the sky view draws, with the line to its partner when there is one to draw.
struct ShownStar {
    std::int32_t index = 0;
    LookAngles look;
    bool hasLine = false;
    LookAngles partnerLook;  // meaningful only with hasLine
};

// The sky view's star loop: of the entries examined for "Stars_Mag", those above the horizon
// and brighter than the setting, in catalogue order, each with its line when the partner is up
// (the partner's brightness does not matter), seen in the sky given. Returns how many were written.
int SelectShownStars(const CatalogueSky& sky, std::int16_t starsMag, Refraction refraction,
                     std::span<ShownStar, kStarCount> shown);

}  // namespace lumok
