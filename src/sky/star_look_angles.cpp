#include "sky/star_look_angles.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/refraction.h"

namespace lumok {
namespace {

constexpr double kLowestRefracted = -0.01;  // rad

}  // namespace

bool StarLookAngles(double sinLst, double cosLst, double sinRa, double cosRa, double sinDec, double cosDec,
                    const Observer& site, LookAngles& look, Refraction refraction) {
    // H = lst - ra.
    const double cosH = cosLst * cosRa + sinLst * sinRa;
    const double sinH = sinLst * cosRa - cosLst * sinRa;
    double elevation = ArcSin(sinDec * site.sinLatitude + cosDec * site.cosLatitude * cosH);
    if (refraction == Refraction::applied && elevation > kLowestRefracted) {
        elevation += SaemundssonRefraction(elevation);
    }
    look.elevation = elevation;
    if (!(elevation > 0.0)) {
        return false;
    }
    look.azimuth = FMod2Pi(ArcTanSinCos(sinH, cosH * site.sinLatitude - (sinDec / cosDec) * site.cosLatitude) + kPi);
    return true;
}

bool CatalogueStarLookAngles(const CatalogueSky& sky, std::int32_t entry, LookAngles& look, Refraction refraction) {
    const CatalogueStar& star = starCatalogue[entry];
    if (!StarLookAngles(sky.sinLst, sky.cosLst, star.sinRa, star.cosRa, star.sinDec, star.cosDec, sky.site, look,
                        refraction)) {
        return false;
    }
    look.azimuth = FMod2Pi(look.azimuth + sky.azimuthTurn);
    return true;
}

int SelectShownStars(const CatalogueSky& sky, std::int16_t starsMag, Refraction refraction,
                     std::span<ShownStar, kStarCount> shown) {
    const int examined = StarsExamined(starsMag);
    int count = 0;
    for (std::int32_t v = 0; v < examined; ++v) {
        ShownStar& star = shown[count];
        if (!CatalogueStarLookAngles(sky, v, star.look, refraction)) {
            continue;
        }
        if (!(starCatalogue[v].magnitude < starsMag)) {
            continue;
        }
        star.index = v;
        const std::int32_t w = constellationLines[v];
        star.hasLine = w != 0 && CatalogueStarLookAngles(sky, w, star.partnerLook, refraction);
        ++count;
    }
    return count;
}

}  // namespace lumok
