#pragma once

#include <array>
#include <cstdint>

namespace lumok {

inline constexpr int kStarCount = 1630;

// One bright star, its J2000 position stored as sines and cosines so that a redraw costs no
// trigonometry per star beyond one arcsine (and one arctangent when it is up).
struct CatalogueStar {
    double sinRa;
    double cosRa;
    double sinDec;
    double cosDec;
    double magnitude;
};

// Entries 0 to 1628 by ascending magnitude down to 5.0, the brightest star (Sirius) last.
using StarCatalogue = std::array<CatalogueStar, kStarCount>;
// Per entry the entry a line is drawn to, or 0 for none.
using ConstellationLines = std::array<std::int32_t, kStarCount>;

extern const StarCatalogue starCatalogue;
extern const ConstellationLines constellationLines;

// How many leading entries the sky view examines for the setting "Stars_Mag".
int StarsExamined(std::int16_t starsMag);

}  // namespace lumok
