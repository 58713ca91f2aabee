#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "elements/element_set.h"
#include "orbit/front_end.h"
#include "orbit/vector.h"

namespace lumok::orbit_test {

// One satellite in file units (degrees, revolutions per day), as the reader stores it.
struct FileElements {
    double epoch = 8264.51782528;
    double bstar = 0.0;
    double xincl = 0.0;
    double xnodeo = 0.0;
    double eo = 0.0;
    double omegao = 0.0;
    double xmo = 0.0;
    double xno = 0.0;
};

inline ElementSet MakeElementSet(const FileElements& f) {
    ElementSet set;
    set.epoch = f.epoch;
    set.bstar = f.bstar;
    set.xincl = f.xincl;
    set.xnodeo = f.xnodeo;
    set.eo = f.eo;
    set.omegao = f.omegao;
    set.xmo = f.xmo;
    set.xno = f.xno;
    set.catnr = 99999;
    return set;
}

// Kilometres and kilometres per second.
struct State {
    Vector position;
    Vector velocity;
};

// Starts the satellite from its element set as the program starts a catalogue entry.
inline ElementSet StartSatellite(const FileElements& f) {
    ElementSet working;
    PrepareWorkingSet(MakeElementSet(f), working, Start::fresh);
    return working;
}

inline State Propagate(const ElementSet& working, double tsince, Start start) {
    State s;
    PropagateSinceEpoch(tsince, working, s.position, s.velocity, start, ModelFamily::sgp4);
    return s;
}

// A start immediately followed by the propagation to tsince.
inline State FreshState(const FileElements& f, double tsince) {
    return Propagate(StartSatellite(f), tsince, Start::fresh);
}

// One row of the report's output tables: kilometres and kilometres per second.
struct ReportRow {
    double tsince;
    std::array<double, 3> position;
    std::array<double, 3> velocity;
};

// The report's tables came from an 8-digit machine: 1e-5 of each value, and no finer than 1e-5
// of 2000 km and of 0.5 km/s.
inline void ExpectMatchesReportRow(const ReportRow& row, const Vector& position, const Vector& velocity) {
    const std::array<double, 3> p{position.x, position.y, position.z};
    const std::array<double, 3> v{velocity.x, velocity.y, velocity.z};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[i], row.position[i], 1e-5 * std::max(std::fabs(row.position[i]), 2000.0))
            << "position component " << i << " at " << row.tsince << " min";
        EXPECT_NEAR(v[i], row.velocity[i], 1e-5 * std::max(std::fabs(row.velocity[i]), 0.5))
            << "velocity component " << i << " at " << row.tsince << " min";
    }
}

inline double Distance(const Vector& a, const Vector& b) {
    Vector d;
    return VectorSubtract(a, b, d);
}

// Satellites that reach the branches the report's two test cases leave out. Epoch 2008
// September 20.5; the values are typical of their class, not of one real satellite.
// Near-earth, perigee near 340 km: the full drag terms (D2 to D4, C5, delta omega, delta M).
inline constexpr FileElements kLowEarthOrbit{8264.51782528, 3.0e-4, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288,
                                             15.72125391};
// 12-hour resonance with eccentricity 0.74: every G coefficient by its second formula.
inline constexpr FileElements kMolniya{8264.51782528, 1.0e-4, 63.4, 120.0, 0.74, 270.0, 30.0, 2.00563};
// Synchronous resonance, inclination below 3 degrees: the Lyddane branch without SH.
inline constexpr FileElements kGeostationary{8264.51782528, 0.0, 0.05, 90.0, 0.0002, 270.0, 100.0, 1.00271};
// 12-hour orbit of a navigation satellite: eccentricity below 0.5, no resonance terms.
inline constexpr FileElements kNavigation{8264.51782528, 0.0, 55.0, 200.0, 0.01, 30.0, 45.0, 2.00561};
// Deep space without resonance, inclination 0.15 radians: the Lyddane branch with SH.
inline constexpr FileElements kLowInclinationDeep{8264.51782528, 0.0, 8.6, 40.0, 0.3, 80.0, 10.0, 1.5};

}  // namespace lumok::orbit_test
