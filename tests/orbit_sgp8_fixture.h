#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "elements/element_loader.h"
#include "elements/element_set.h"
#include "orbit/constants.h"
#include "orbit/front_end.h"
#include "orbit/vector.h"

namespace lumok::sgp8_test {

// The test element sets of Spacetrack Report No. 3 (p. 80 and 82), in model units, read and
// converted as the program does: index 0 is 88888, index 1 is 11801.
inline ElementSet ReportSet(int index) {
    std::ifstream file(LUMOK_TEST_DATA "/elements/report_test_sets.tle", std::ios::binary);
    EXPECT_TRUE(file.is_open());
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(LoadElementText(text), 2);
    ElementSet working;
    EXPECT_TRUE(PrepareWorkingSet(index, working, 0));
    return working;
}

// One row of the report's output: kilometres and kilometres per second.
struct ReportRow {
    double tsince;
    std::array<double, 3> position;
    std::array<double, 3> velocity;
};

// The report's stated accuracy: 1e-5 of the value, but no finer than 1e-5 of 2000 km and of 0.5 km/s.
inline void ExpectMatchesRow(const ReportRow& row, Vector position, Vector velocity) {
    ScaleState(position, velocity);
    const std::array<double, 3> p{position.x, position.y, position.z};
    const std::array<double, 3> v{velocity.x, velocity.y, velocity.z};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[i], row.position[i], 1e-5 * std::max(std::fabs(row.position[i]), 2000.0))
            << "position " << i << " at " << row.tsince;
        EXPECT_NEAR(v[i], row.velocity[i], 1e-5 * std::max(std::fabs(row.velocity[i]), 0.5))
            << "velocity " << i << " at " << row.tsince;
    }
}

// The osculating semi-major axis (earth radii) from the vis-viva law, GM = XKE^2.
inline double OsculatingSemiMajorAxis(Vector position, Vector velocity) {
    const double r = Magnitude(position);
    const double v2 = Dot(velocity, velocity);
    return 1.0 / (2.0 / r - v2 / (kXke * kXke));
}

inline bool IsFinite(const Vector& position, const Vector& velocity) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z);
}

}  // namespace lumok::sgp8_test
