#pragma once

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "elements/element_loader.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/constants.h"
#include "orbit/front_end.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "orbit_test_support.h"

namespace lumok::sgp8_test {

// The test element sets of Spacetrack Report No. 3 (p. 80 and 82) as the program loads them: entry 0 is
// 88888, entry 1 is 11801.
inline SatelliteCatalogue ReportSets() {
    std::ifstream file(LUMOK_TEST_DATA "/elements/report_test_sets.tle", std::ios::binary);
    EXPECT_TRUE(file.is_open());
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    SatelliteCatalogue catalogue;
    EXPECT_EQ(LoadElementText(catalogue, text), 2);
    return catalogue;
}

// Entry index of them in model units, converted as the program does.
inline ElementSet ReportSet(int index) {
    return Propagator(ReportSets().entries[static_cast<std::size_t>(index)], ModelFamily::sgp8).WorkingSet();
}

// The report's accuracy for a state in model units (earth radii, earth radii per minute).
inline void ExpectMatchesRow(const orbit_test::ReportRow& row, Vector position, Vector velocity) {
    ScaleState(position, velocity);
    orbit_test::ExpectMatchesReportRow(row, position, velocity);
}

// The osculating semi-major axis (earth radii) from the vis-viva law, GM = XKE^2.
inline double OsculatingSemiMajorAxis(Vector position, Vector velocity) {
    const double r = Magnitude(position);
    const double v2 = Dot(velocity, velocity);
    return 1.0 / (2.0 / r - v2 / (kXke * kXke));
}

// The osculating semi-major axis averaged over `samples` states; `propagate(i, position, velocity)`
// gives the i-th of them.
template <typename Propagate>
double MeanSemiMajorAxis(int samples, Propagate propagate) {
    Vector position;
    Vector velocity;
    double sum = 0.0;
    for (int i = 0; i < samples; ++i) {
        propagate(i, position, velocity);
        sum += OsculatingSemiMajorAxis(position, velocity);
    }
    return sum / samples;
}

inline bool IsFinite(const Vector& position, const Vector& velocity) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z);
}

}  // namespace lumok::sgp8_test
