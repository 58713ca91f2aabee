#include "app/views/earth_centred_scene.h"

#include <cmath>
#include <cstddef>

#include "app/views/started_satellites.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "orbit/propagator.h"
#include "sky/geodetic.h"
#include "sky/moon.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"
#include "sky/sidereal_time.h"

namespace lumok {

namespace {

// Mean daily motions in degrees per day, bodies 0 (the earth) to 8. The orbit table steps each body's
// fixed elements by this over 360 times a year of seconds, in days: every sample lies on the orbit.
constexpr std::array<double, kPlanetCount> kMeanDailyMotion{0.985611, 4.09236,   1.60214,    0.524023, 0.0830948,
                                                            0.033451, 0.0116943, 0.00594978, 0.0039757};
constexpr double kOrbitTableSeconds = 31536000.0;

constexpr double kMoonOrbitStep = 0.07777777777777778;  // days: 28 days in 360 steps
constexpr double kMinutesPerRevolutionStep = 518400.0;  // 1440 minutes a day times 360 steps

constexpr std::array<double, 4> kParallels{0.0, 22.5, 45.0, 67.5};  // degrees
constexpr double kParallelStep = 10.0;
constexpr double kMeridianSpacing = 36.0;
constexpr double kMeridianStep = 3.0;
constexpr double kMeridianEnd = 84.0;

constexpr Vector kNoPoint{kNaN, kNaN, kNaN, kNaN};

Vector ModelPoint(double latitudeDegrees, double longitudeDegrees) {
    const double phi = latitudeDegrees * kDegreesToRadians;
    const double lambda = longitudeDegrees * kDegreesToRadians;
    Vector p{kSceneEarthRadius * std::cos(phi) * std::sin(lambda), kSceneEarthRadius * std::cos(phi) * std::cos(lambda),
             kSceneEarthRadius * std::sin(phi), 0.0};
    p.w = p.x == 0.0 ? kGreenwichFlag : 0.0;
    return p;
}

void AddModelPoint(EarthCentredScene& scene, const Vector& point) {
    if (scene.earthPointCount < kEarthPointSlots) {
        scene.earthModel[static_cast<std::size_t>(scene.earthPointCount++)] = point;
    }
}

// Kilometres to scene units, with w the new length.
Vector ToScene(const Vector& km) {
    Vector p{km.x * kSceneUnitsPerKm, km.y * kSceneUnitsPerKm, km.z * kSceneUnitsPerKm, 0.0};
    p.w = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return p;
}

void UpdateSunAndPlanets(EarthCentredScene& scene, JulianDate t, double scale, const Settings& settings) {
    Vector earth;
    PlanetHeliocentric(t, 0, earth);
    Vector sun;
    ScalarMultiply(-1.0, earth, sun);
    scene.bodies[kSunSlot] = ToScene(sun);
    if (!settings.showPlanets) {
        return;
    }
    for (int body = 1; body < kPlanetCount; ++body) {
        Vector heliocentric;
        PlanetHeliocentric(t, body, heliocentric);
        Vector geocentric;
        VectorSubtract(heliocentric, earth, geocentric);
        scene.planets[static_cast<std::size_t>(body)] = ToScene(geocentric);
    }
    if (!scene.planetOrbitTableFilled) {
        for (int body = 0; body < kPlanetCount; ++body) {
            const double step = kMeanDailyMotion[static_cast<std::size_t>(body)] / 360.0 * kOrbitTableSeconds;
            OrbitPoints& orbit = scene.planetOrbitTable[static_cast<std::size_t>(body)];
            for (int j = 0; j < kOrbitPoints; ++j) {
                PlanetHeliocentric(t + j * step, body, orbit[static_cast<std::size_t>(j)]);
            }
        }
        scene.planetOrbitTableFilled = true;
    }
    if (scale < kPlanetScale) {
        for (std::size_t body = 0; body < scene.planetOrbitTable.size(); ++body) {
            for (std::size_t j = 0; j < kOrbitPoints; ++j) {
                Vector geocentric;
                VectorSubtract(scene.planetOrbitTable[body][j], earth, geocentric);
                scene.planetOrbits[body][j] = ToScene(geocentric);
            }
        }
    }
}

Vector MoonScenePoint(JulianDate jd) {
    GeodeticPoint subLunar;
    SubLunarPoint(jd, subLunar);
    Vector position;
    GeodeticToPosition(jd, subLunar, position);
    return ToScene(position);
}

void UpdateMoon(EarthCentredScene& scene, JulianDate t) {
    scene.bodies[kMoonSlot] = MoonScenePoint(t);
    for (int j = 0; j < kOrbitPoints; ++j) {
        scene.moonOrbit[static_cast<std::size_t>(j)] = MoonScenePoint(t + j * kMoonOrbitStep);
    }
}

// The scene point of a propagation, or no point when it failed.
Vector SatelliteScenePoint(const Propagation& propagated) {
    return propagated.Succeeded() ? ToScene(propagated.position) : kNoPoint;
}

void UpdateSatellites(EarthCentredScene& scene, JulianDate t, const Session& session, StartedSatellites& satellites) {
    const ModelFamily family = session.settings.modelFamily;
    scene.bodies.resize(static_cast<std::size_t>(kFirstSatelliteSlot + session.catalogue.count));
    for (std::int32_t i = 0; i < session.catalogue.count; ++i) {
        if (!IsSatelliteSelected(session.catalogue, i)) {
            continue;
        }
        const Propagator& satellite = satellites.Of(i, session.catalogue.entries[static_cast<std::size_t>(i)], family);
        scene.bodies[static_cast<std::size_t>(kFirstSatelliteSlot + i)] = SatelliteScenePoint(satellite.At(t));
    }
    const std::int32_t index = session.tracking.currentSatellite;
    const ElementSet* current = CatalogueEntry(session.catalogue, index);
    if (current == nullptr) {
        scene.satelliteOrbit.fill(kNoPoint);
        return;
    }
    Propagator satellite = satellites.Of(index, *current, family);
    satellite.Restart();
    if (!satellite.ContinueTo(t).Succeeded()) {
        scene.satelliteOrbit.fill(kNoPoint);
        return;
    }
    const double period = satellite.WorkingSet().period;
    for (int j = 0; j < kOrbitPoints; ++j) {
        scene.satelliteOrbit[static_cast<std::size_t>(j)] =
            SatelliteScenePoint(satellite.ContinueTo(t + j * period / kMinutesPerRevolutionStep));
    }
}

// The model's longitude 0 comes onto the Greenwich meridian.
void TurnEarth(EarthCentredScene& scene, JulianDate t, const Observer& observer) {
    const double theta = FMod2Pi(GreenwichSiderealTime(t) - kHalfPi);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (std::size_t i = kObserverSlot + 1; i < static_cast<std::size_t>(scene.earthPointCount); ++i) {
        const Vector& p = scene.earthModel[i];
        scene.earthPoints[i] = {p.x * c - p.y * s, p.x * s + p.y * c, p.z, p.w};
    }
    scene.earthPoints[kObserverSlot] = ToScene(ObserverFrameAt(t, observer).position);
}

}  // namespace

void BuildEarthModel(EarthCentredScene& scene) {
    scene.earthPointCount = kObserverSlot + 1;
    // The northern half first; the southern is its mirror image, without repeating the equator.
    for (const double hemisphere : {1.0, -1.0}) {
        for (const double latitude : kParallels) {
            if (hemisphere < 0.0 && latitude == 0.0) {
                continue;
            }
            for (double longitude = 0.0; longitude < 360.0; longitude += kParallelStep) {
                AddModelPoint(scene, ModelPoint(hemisphere * latitude, longitude));
            }
        }
        AddModelPoint(scene, ModelPoint(hemisphere * 90.0, 0.0));
        for (double longitude = 0.0; longitude < 360.0; longitude += kMeridianSpacing) {
            for (double latitude = hemisphere > 0.0 ? 0.0 : kMeridianStep; latitude <= kMeridianEnd;
                 latitude += kMeridianStep) {
                AddModelPoint(scene, ModelPoint(hemisphere * latitude, longitude));
            }
        }
    }
    scene.earthPoints = scene.earthModel;
}

void UpdateEarthCentredScene(EarthCentredScene& scene, double scale, const Session& session,
                             StartedSatellites& satellites) {
    const JulianDate t = session.tracking.currentTime;
    UpdateSunAndPlanets(scene, t, scale, session.settings);
    UpdateMoon(scene, t);
    if (scale > kPlanetScale) {
        UpdateSatellites(scene, t, session, satellites);
    }
    TurnEarth(scene, t, session.observer);
}

}  // namespace lumok
