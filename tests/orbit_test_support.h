#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "elements/element_set.h"
#include "orbit/front_end.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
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

// The program's start of a satellite from its element set, on the SGP4 family.
inline Propagator StartSatellite(const FileElements& f) { return Propagator(MakeElementSet(f), ModelFamily::sgp4); }

// A fresh start's state tsince minutes from the epoch.
inline Propagation FreshState(const FileElements& f, double tsince) {
    return StartSatellite(f).At(MinutesSinceEpoch{tsince});
}

// The same state to the bit and the same verdict; not-a-number matches not-a-number.
template <typename Context>
void ExpectSameState(const Propagation& a, const Propagation& b, const Context& context) {
    const std::array<std::array<double, 2>, 8> pairs{{{a.position.x, b.position.x},
                                                      {a.position.y, b.position.y},
                                                      {a.position.z, b.position.z},
                                                      {a.position.w, b.position.w},
                                                      {a.velocity.x, b.velocity.x},
                                                      {a.velocity.y, b.velocity.y},
                                                      {a.velocity.z, b.velocity.z},
                                                      {a.velocity.w, b.velocity.w}}};
    for (const auto& [x, y] : pairs) {
        if (std::isnan(x)) {
            EXPECT_TRUE(std::isnan(y)) << context;
        } else {
            EXPECT_EQ(x, y) << context;
        }
    }
    EXPECT_EQ(a.error, b.error) << context;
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
inline constexpr FileElements kLowEarthOrbit{8264.51782528, 3.0e-4,   51.6416,  247.4627,
                                             0.0006703,     130.5360, 325.0288, 15.72125391};
// 12-hour resonance with eccentricity 0.74: every G coefficient by its second formula.
inline constexpr FileElements kMolniya{8264.51782528, 1.0e-4, 63.4, 120.0, 0.74, 270.0, 30.0, 2.00563};
// Synchronous resonance, inclination below 3 degrees: the Lyddane branch without SH.
inline constexpr FileElements kGeostationary{8264.51782528, 0.0, 0.05, 90.0, 0.0002, 270.0, 100.0, 1.00271};
// 12-hour orbit of a navigation satellite: eccentricity below 0.5, no resonance terms.
inline constexpr FileElements kNavigation{8264.51782528, 0.0, 55.0, 200.0, 0.01, 30.0, 45.0, 2.00561};
// Deep space without resonance, inclination 0.15 radians: the Lyddane branch with SH.
inline constexpr FileElements kLowInclinationDeep{8264.51782528, 0.0, 8.6, 40.0, 0.3, 80.0, 10.0, 1.5};

// The report's own two test cases. Object 11801 (page 82) without drag. (page 82) without drag.
inline constexpr FileElements kReportDeepSpace{80230.29629788, 0.0,     46.7916, 230.4354,
                                               0.7318036,      47.4722, 10.4117, 2.28537848};
// Report object 88888 (page 81): perigee below 220 km.
inline constexpr FileElements kReportNearEarth{80275.98708465, 0.66816e-4, 72.8435,  115.9689,
                                               0.0086731,      52.6988,    110.5714, 16.05824518};

}  // namespace lumok::orbit_test
