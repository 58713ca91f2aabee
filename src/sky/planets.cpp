#include "sky/planets.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/precession.h"
#include "sky/sun.h"

namespace lumok {
namespace {

constexpr int kEarth = 0;
constexpr double kGaussianConstant = 0.017202098949975136;  // rad/day

}  // namespace

// Elements of 1987 January 5.0 (Pluto's of 1986 July 29.0), unperturbed.
const std::array<PlanetElements, kPlanetCount> planetElements{{
    {{"Earth          "},
     2446800.5,
     0.0,
     0.0,
     1.7956645476218465,
     0.999999,
     0.017202157093873835,
     0.016713,
     0.020579177210265146,
     2446800.5,
     -3.86,
     0.0},
    {{"Mercury        "},
     2446800.5,
     0.12225682344369883,
     0.8408472737333083,
     0.5074370267248315,
     0.387098,
     0.07142515617691517,
     0.205628,
     3.4683165442338804,
     2446800.5,
     -0.42,
     3.36},
    {{"Venus          "},
     2446800.5,
     0.05924694678819952,
     1.336241528619379,
     0.9579937731271678,
     0.723329,
     0.027962618077901954,
     0.006757,
     0.15772365917347558,
     2446800.5,
     -4.4,
     8.34},
    {{"Mars           "},
     2446800.5,
     0.03228510050339112,
     0.8631874881588357,
     4.997628140038124,
     1.52371,
     0.009145926706178248,
     0.093472,
     0.9283284118310201,
     2446800.5,
     -1.52,
     4.68},
    {{"Jupiter        "},
     2446800.5,
     0.022778292067777997,
     1.7515775307164696,
     4.801906917719481,
     5.20265,
     0.0014502778512861844,
     0.0481,
     6.012809371436138,
     2446800.5,
     -9.4,
     98.44},
    {{"Saturn         "},
     2446800.5,
     0.04338539454607505,
     1.9819086321021615,
     5.898671819672717,
     9.5405,
     0.0005838300880846233,
     0.052786,
     2.7861162088483526,
     2446800.5,
     -8.88,
     82.73},
    {{"Uranus         "},
     2446800.5,
     0.013505357751932125,
     1.2914389267206845,
     1.7234428231743208,
     19.2233,
     0.0002041040387159729,
     0.045682,
     1.4809397955852208,
     2446800.5,
     -7.19,
     35.02},
    {{"Neptune        "},
     2446800.5,
     0.030887091772543656,
     2.2981971991485737,
     4.374196531225749,
     30.1631,
     0.00010384325076930825,
     0.009019,
     4.437618305584719,
     2446800.5,
     -6.87,
     33.5},
    {{"Pluto          "},
     2446640.5,
     0.2990551860122204,
     1.9234226488678312,
     1.993340538702724,
     39.4633,
     6.938905507153858e-05,
     0.248662,
     6.196885756985476,
     2446640.5,
     -1.0,
     2.07},
}};

namespace {

// The turn from the elements' ecliptic axes to the equatorial ones, by the earth record's fixed
// obliquity.
struct EclipticTurn {
    double cosEps;
    double sinEps;
};

const EclipticTurn kEclipticToEquator = [] {
    const double eps = MeanObliquity(planetElements[kEarth].obliquityEpoch);
    return EclipticTurn{std::cos(eps), std::sin(eps)};
}();

}  // namespace

void PlanetHeliocentric(JulianDate jd, int body, Vector& position) {
    if (body < 0 || body >= kPlanetCount) {
        position = Vector{};
        return;
    }
    const PlanetElements& p = planetElements[body];
    const double a = p.semiMajorAxis;
    const double e = p.eccentricity;
    const double n = p.dailyMotion != 0.0 ? p.dailyMotion : kGaussianConstant / (a * std::sqrt(a));
    const double m = FMod2Pi(p.meanAnomaly + n * (jd - p.epoch));
    double ecc = m;
    double delta = 0.0;
    do {
        delta = ecc - e * std::sin(ecc) - m;
        ecc -= delta / (1.0 - e * std::cos(ecc));
    } while (std::fabs(delta) > 1e-6);
    const double nu = FMod2Pi(2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(ecc / 2.0)));
    const double u = nu + p.perihelion;
    const double r = kAstronomicalUnit * a * (1.0 - e * e) / (1.0 + e * std::cos(nu));

    double l;
    double b;
    if (body == kEarth) {
        l = ArcTanSinCos(std::sin(u), std::cos(u));
        b = 0.0;
    } else {
        l = ArcTanSinCos(std::sin(u) * std::cos(p.inclination), std::cos(u)) + p.node;
        b = std::asin(std::sin(u) * std::sin(p.inclination));
    }
    const double x = r * std::cos(b) * std::cos(l);
    const double y = r * std::cos(b) * std::sin(l);
    const double z = r * std::sin(b);

    position.x = x;
    position.y = kEclipticToEquator.cosEps * y - kEclipticToEquator.sinEps * z;
    position.z = kEclipticToEquator.sinEps * y + kEclipticToEquator.cosEps * z;
    position.w = r;
}

void PlanetGeocentric(JulianDate jd, int body, Vector& position) {
    Vector earth;
    PlanetHeliocentric(jd, kEarth, earth);
    if (body == kEarth) {
        ScalarMultiply(-1.0, earth, position);
        return;
    }
    Vector heliocentric;
    PlanetHeliocentric(jd, body, heliocentric);
    VectorSubtract(heliocentric, earth, position);
    // The elements' frame is that of their epoch; the look angles and the satellites are of date.
    PrecessEquatorial(planetElements[kEarth].obliquityEpoch, jd, position);
}

}  // namespace lumok
