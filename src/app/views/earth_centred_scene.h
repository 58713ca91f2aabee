#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/session/session.h"
#include "app/views/started_satellites.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/vector.h"
#include "sky/planets.h"

namespace lumok {

// Scene units: earth-centred inertial kilometres times this (one unit is 100 km).
inline constexpr double kSceneUnitsPerKm = 0.01;
inline constexpr double kSceneEarthRadius = 63.78135;

// Zoomed out below this scale the scene shows the planets; zoomed in above it, the satellites.
inline constexpr double kPlanetScale = 0.001;

inline constexpr int kSunSlot = 0;
inline constexpr int kMoonSlot = 1;
inline constexpr int kFirstSatelliteSlot = 2;  // plus the catalogue index
inline constexpr int kOrbitPoints = 360;
inline constexpr int kObserverSlot = 0;        // of the earth points
inline constexpr int kEarthPointSlots = 1319;  // the observer and the wire model

// A wire-model point's fourth component: 1 on the meridian that the turn brings onto Greenwich (drawn
// red), 0 elsewhere.
inline constexpr double kGreenwichFlag = 1.0;

using OrbitPoints = std::array<Vector, kOrbitPoints>;

// What the earth-centred view shows, in scene units. The tick recomputes it and the repaint only
// projects it. A slot whose propagation failed holds not-a-number and is not drawn.
struct EarthCentredScene {
    // The sun, the moon, then a slot per catalogue entry (filled for the selected satellites).
    std::vector<Vector> bodies = std::vector<Vector>(kFirstSatelliteSlot);
    std::array<Vector, kPlanetCount> planets{};  // bodies 1 to 8, geocentric; slot 0 unused
    // Heliocentric km, filled the first time the planets are shown and kept for the run.
    std::array<OrbitPoints, kPlanetCount> planetOrbitTable{};
    bool planetOrbitTableFilled = false;
    std::array<OrbitPoints, kPlanetCount> planetOrbits{};  // the table seen from the earth, zoomed out only
    OrbitPoints moonOrbit{};
    OrbitPoints satelliteOrbit{};  // the current satellite's last revolution computed
    // Slot 0 the observer, then the wire model turned to the scene's instant, with its colour flags.
    std::array<Vector, kEarthPointSlots> earthPoints{};
    // The wire model as built, before the turn; slot 0 unused.
    std::array<Vector, kEarthPointSlots> earthModel{};
    int earthPointCount = 0;  // slots in use, the observer's included
};

// The earth's wire model: parallels at 0, 22.5, 45 and 67.5 degrees with a point every 10 degrees,
// the poles, and ten meridians with a point every 3 degrees of latitude up to 84 degrees, in both
// hemispheres. Made once, with the view.
void BuildEarthModel(EarthCentredScene& scene);

// The scene at the tracking clock's instant: sun, moon and its orbit, the planets and their orbits
// while the planets are on, the selected satellites and the current satellite's orbit while zoomed
// in (the view's scale above kPlanetScale), and the turned earth with the observer. Allocates nothing.
void UpdateEarthCentredScene(EarthCentredScene& scene, double scale, const Session& session,
                             StartedSatellites& satellites);

}  // namespace lumok
