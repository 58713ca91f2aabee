// Kepler's equation of the SGP4 theory at eccentricities where ten Newton passes do not converge.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orbit/kepler_safeguard.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit_test_support.h"

namespace lumok {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// An independent solution: halving a bracket until it is far narrower than the models' tolerance.
double KeplerByBisection(double capu, double axn, double ayn) {
    const double e = std::sqrt(axn * axn + ayn * ayn);
    double low = capu - e;
    double high = capu + e;
    while (high - low > 1e-13) {
        const double mid = 0.5 * (low + high);
        (mid - axn * std::sin(mid) + ayn * std::cos(mid) - capu < 0.0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

// The models' ten passes from the estimate capu, as the report writes them; false when unconverged.
bool TenPassesConverge(double capu, double axn, double ayn) {
    double estimate = capu;
    for (int pass = 0; pass < 10; ++pass) {
        const double epw = (capu - ayn * std::cos(estimate) + axn * std::sin(estimate) - estimate) /
                               (1.0 - axn * std::cos(estimate) - ayn * std::sin(estimate)) +
                           estimate;
        if (std::fabs(epw - estimate) <= 1e-6) {
            return true;
        }
        estimate = epw;
    }
    return false;
}

struct KeplerCase {
    std::string name;
    double e;
    double perigee;  // argument of perigee, rad
};

class SafeguardedKepler : public ::testing::TestWithParam<KeplerCase> {};

TEST_P(SafeguardedKepler, AgreesWithTheBisectionOverTheWholeOrbit) {
    const KeplerCase& c = GetParam();
    const double axn = c.e * std::cos(c.perigee);
    const double ayn = c.e * std::sin(c.perigee);
    int unconverged = 0;
    for (int i = 0; i < 3600; ++i) {
        const double capu = kTwoPi * i / 3600.0;
        unconverged += TenPassesConverge(capu, axn, ayn) ? 0 : 1;
        const double u = SolveKeplerSafeguarded(capu, axn, ayn, capu);
        ASSERT_NEAR(u, KeplerByBisection(capu, axn, ayn), 1e-6) << "capu " << capu;
    }
    if (c.e >= 0.99) {
        EXPECT_GT(unconverged, 0) << "a case that needs the safeguard";
    }
}

INSTANTIATE_TEST_SUITE_P(Eccentricities, SafeguardedKepler,
                         ::testing::Values(KeplerCase{"e0p5", 0.5, 1.0}, KeplerCase{"e0p9", 0.9, 4.0},
                                           KeplerCase{"e0p97", 0.97, 0.8285}, KeplerCase{"e0p99", 0.99, 2.5},
                                           KeplerCase{"e0p999", 0.999, 5.5}),
                         [](const ::testing::TestParamInfo<KeplerCase>& tested) { return tested.param.name; });

TEST(SafeguardedKepler, NotANumberStaysNotANumber) {
    EXPECT_TRUE(std::isnan(SolveKeplerSafeguarded(std::nan(""), 0.5, 0.1, 1.0)));
}

// A published deep-space verification set of eccentricity 0.9728 (catalogue number 23333, the
// test sets that revisit the report). Without the safeguard the ten passes stopped unconverged on
// many minutes from 136 minutes after the epoch, and the radius jumped by up to 420,000 km (to
// 480,000 km) within a minute; the satellite cannot move faster than its speed allows.
TEST(SafeguardedKepler, KeepsAnEccentricityOf0p97OnAContinuousPath) {
    const orbit_test::FileElements highlyEccentric{94305.49999999, 0.0001,  28.7490, 2.3720,
                                                   0.9728298,      30.4360, 1.3500,  0.07309491};
    Propagator satellite = orbit_test::StartSatellite(highlyEccentric);
    ASSERT_EQ(satellite.WorkingSet().deep, 1);
    // Semi-major axis some 241,700 km: perigee near 6,600 km, apogee near 477,000 km.
    const double a = 6378.135 * std::pow(0.0743669161 / (0.07309491 * kTwoPi / 1440.0), 2.0 / 3.0);
    Propagation previous = satellite.ContinueTo(MinutesSinceEpoch{0.0});
    for (int minute = 1; minute <= 2880; ++minute) {
        const Propagation s = satellite.ContinueTo(MinutesSinceEpoch{static_cast<double>(minute)});
        const double fastest = std::max(s.velocity.w, previous.velocity.w) * 60.0;
        ASSERT_LE(std::fabs(s.position.w - previous.position.w), 1.1 * fastest) << minute << " min";
        ASSERT_LT(s.position.w, a * (1.0 + 0.9728298) * 1.05) << minute << " min";
        previous = s;
    }
}

}  // namespace
}  // namespace lumok
