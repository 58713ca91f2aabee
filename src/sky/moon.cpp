#include "sky/moon.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/sidereal_time.h"

// The low-precision lunar theories of Duffett-Smith (Practical Astronomy with your Calculator),
// epoch 1980 January 0.0.
namespace lumok {
namespace {

constexpr double kSubLunarAltitude = 384403.0;  // km, the mean earth-moon distance
constexpr double kCosObliquity = 0.91746406;
constexpr double kSinObliquity = 0.397818675;

double Frac(double x) { return x - std::floor(x); }

// Greenwich sidereal time in hours by the theory's own day count.
double MoonTheorySiderealHours(double d) {
    int year = 0;
    int month = 0;
    int day = 0;
    CalendarFromJulianDate(d + kMoonEpoch, year, month, day);
    const double y = year;
    const double d0 =
        std::floor(365.25 * (y - 1.0 - 1980.0)) - std::floor((y - 1.0) / 100.0) + std::floor((y - 1.0) / 400.0) + 381.0;
    const double n = std::floor(d) - d0;
    const double t0 = (d0 + 29218.5) / 36525.0;
    const double ut = 24.0 * Frac(d);
    return 6.6460656 + 2400.051262 * t0 + 2.581e-5 * t0 * t0 - 24.0 * (y - 1900.0) + 0.0657098 * n +
           1.002737909350795 * ut;
}

}  // namespace

void MoonPosition(double d, const Observer& site, LookAngles& look, GeodeticPoint& subLunarPoint) {
    const double mm = FMod2Pi(1.319238 + 0.228027135 * d);
    const double m = FMod2Pi(6.217512 + 0.01720196977 * d);
    const double d2 = 2.0 * FMod2Pi(2.550677 + 0.212768711 * d);
    const double f = FMod2Pi(4.7652214 + 0.230895723 * d);
    const double l = FMod2Pi(1.134193 + 0.229971506 * d);

    const double lambda = l + 0.01148 * std::sin(d2) + 0.10976 * std::sin(mm) - 0.022235 * std::sin(mm - d2) -
                          0.003246 * std::sin(m) + 0.003735 * std::sin(2.0 * mm) - 0.0019897 * std::sin(2.0 * f) -
                          0.0010297 * std::sin(2.0 * mm - d2) - 0.0009948 * std::sin(mm + m - d2);
    const double beta =
        0.0897797 * std::sin(f + 0.011507 * std::sin(d2) + 0.10873924 * std::sin(mm) - 0.0222006 * std::sin(mm - d2)) -
        0.002548 * std::sin(f - d2);

    const double sinDelta = kCosObliquity * std::sin(beta) + kSinObliquity * std::cos(beta) * std::sin(lambda);
    const double delta = std::atan2(sinDelta, std::sqrt(1.0 - sinDelta * sinDelta));
    double alpha = std::atan2(std::sin(lambda) * kCosObliquity - std::tan(beta) * kSinObliquity, std::cos(lambda));
    if (alpha < 0.0) {
        alpha += kTwoPi;
    }

    const double gstHours = MoonTheorySiderealHours(d);
    const double hourAngle = kTwoPi * Frac(Frac(gstHours / 24.0) - alpha / kTwoPi) + site.longitude;
    const double phi = site.latitude;
    const double sinH = std::cos(hourAngle) * std::cos(delta) * std::cos(phi) + std::sin(delta) * std::sin(phi);
    const double h = std::atan2(sinH, std::sqrt(1.0 - sinH * sinH));
    double azimuth =
        std::atan2(-std::sin(hourAngle) * std::cos(delta) * std::cos(phi), std::sin(delta) - std::sin(phi) * sinH);
    if (azimuth < 0.0) {
        azimuth += kTwoPi;
    }
    const double rho = 0.996986 / (1.0 + 0.0549 * std::cos(mm + 0.10976 * std::sin(mm)));

    look.azimuth = azimuth;
    // The horizontal parallax is 0.0166 rad at the mean distance.
    look.elevation = h - 0.0166 * std::cos(h) / rho;
    look.range = rho;

    subLunarPoint.latitude = delta;
    subLunarPoint.longitude = FMod2Pi(alpha - GreenwichSiderealTime(d + kMoonEpoch));
    subLunarPoint.altitude = kSubLunarAltitude;
}

void SubLunarPoint(JulianDate jd, GeodeticPoint& point) {
    // The sub-lunar point does not depend on the observer.
    const Observer anywhere{};
    LookAngles unused;
    MoonPosition(jd - kMoonEpoch, anywhere, unused, point);
}

MoonPhaseValues MoonPhase(JulianDate jd) {
    // Days since the epoch, scaled so that the daily rates in degrees act as radians.
    const double t = (jd - kMoonEpoch) * kPi / 180.0;

    const double sunMean = FMod2Pi(0.9856473320990837 * t);
    const double sunAnomaly = FMod2Pi(sunMean + 4.866563337991311 - 4.932237686642782);
    constexpr double kEarthEccentricity = 0.016718;
    double e = sunAnomaly;
    double delta = 0.0;
    do {
        delta = e - kEarthEccentricity * std::sin(e) - sunAnomaly;
        e -= delta / (1.0 - kEarthEccentricity * std::cos(e));
    } while (std::fabs(delta) > 1e-6);
    const double nu = 2.0 * std::atan(std::sqrt(1.0340044870138985) * std::tan(e / 2.0));
    const double sunLongitude = FMod2Pi(nu + 4.932237686642782);
    const double sunFactor = (1.0 + kEarthEccentricity * std::cos(nu)) / 0.999720508476;

    const double ml = FMod2Pi(13.1763966 * t + 1.1340357798110452);
    const double anomaly = FMod2Pi(ml - 0.1114041 * t - 6.097884800052778);
    const double evection = 0.022233749341155767 * std::sin(2.0 * (ml - sunLongitude) - anomaly);
    const double annual = 0.003242821750205465 * std::sin(sunAnomaly);
    const double third = 0.006457718232379021 * std::sin(sunAnomaly);
    const double correctedAnomaly = anomaly + evection - annual - third;
    const double centre = 0.10975677534091542 * std::sin(correctedAnomaly);
    const double fourth = 0.003735004599267866 * std::sin(2.0 * correctedAnomaly);
    const double corrected = ml + evection + centre - annual + fourth;
    const double trueLongitude = corrected + 0.011489502465878673 * std::sin(2.0 * (corrected - sunLongitude));

    const double age = trueLongitude - sunLongitude;
    MoonPhaseValues values;
    values.illuminatedFraction = (1.0 - std::cos(age)) / 2.0;
    values.ageAngle = FMod2Pi(age);
    // 383242.41154199 km is 384401 km (1 - 0.0549^2).
    values.moonDistance = 383242.41154199 / (1.0 + 0.0549 * std::cos(correctedAnomaly + centre));
    values.moonDiameter = 0.5181 / (values.moonDistance / 384401.0);
    values.sunDistance = 149598500.0 / sunFactor;
    values.sunDiameter = 0.533128 * sunFactor;
    return values;
}

}  // namespace lumok
