// Properties that SGP4, SDP4 and the deep-space terms must have whatever the exact numbers, for
// satellites that reach the branches the report's two test cases leave out.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/front_end.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit/sgp4_terms.h"
#include "orbit_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using orbit_test::Distance;
using orbit_test::ExpectSameState;
using orbit_test::FileElements;
using orbit_test::FreshState;
using orbit_test::kReportDeepSpace;
using orbit_test::kReportNearEarth;
using orbit_test::StartSatellite;

// GM in km^3/s^2 as the models see it: XKE^2 earth radii^3 per minute^2.
constexpr double kMu = kXke * kXke * kXkmper * kXkmper * kXkmper / 3600.0;
constexpr double kJ2 = 2.0 * kCk2;

// Mean motion (revolutions per day) of the unperturbed orbit with this perigee height.
double RevolutionsPerDayForPerigee(double perigeeKm, double eccentricity) {
    const double a = (1.0 + perigeeKm / kXkmper) / (1.0 - eccentricity);
    return kXke / std::pow(a, 1.5) * kXmnpda / kTwoPi;
}

FileElements WithBstar(FileElements f, double bstar) {
    f.bstar = bstar;
    return f;
}

FileElements WithEccentricity(FileElements f, double eo) {
    f.eo = eo;
    return f;
}

FileElements WithInclination(FileElements f, double degrees) {
    f.xincl = degrees;
    return f;
}

struct NamedSatellite {
    std::string name;
    FileElements elements;
};

std::vector<NamedSatellite> Satellites() {
    return {
        {"LowEarthFullDrag", orbit_test::kLowEarthOrbit},
        {"LowPerigeeSimpleOrbit", kReportNearEarth},
        {"Molniya", orbit_test::kMolniya},
        {"TwelveHourFirstFormulas", WithEccentricity(orbit_test::kMolniya, 0.6)},
        {"TwelveHourMixedFormulas", WithEccentricity(orbit_test::kMolniya, 0.68)},
        {"Geostationary", orbit_test::kGeostationary},
        {"GeostationaryEquatorial", WithInclination(orbit_test::kGeostationary, 0.0)},
        {"Navigation", orbit_test::kNavigation},
        {"LowInclinationDeepSpace", orbit_test::kLowInclinationDeep},
        {"ReportDeepSpace", kReportDeepSpace},
    };
}

class EverySatellite : public ::testing::TestWithParam<NamedSatellite> {};

INSTANTIATE_TEST_SUITE_P(Orbits, EverySatellite, ::testing::ValuesIn(Satellites()),
                         [](const auto& tested) { return tested.param.name; });

// Continued calls 30 minutes or more apart equal a fresh start before every call, also when
// the time changes sign (the resonance integration then restarts at the epoch) and when a
// later time lies farther out on the same side (it continues from the stored step).
TEST_P(EverySatellite, ContinuedCallsEqualAFreshStartEachTime) {
    const FileElements& f = GetParam().elements;
    std::vector<double> times;
    for (double t = 0.0; t <= 2880.0; t += 30.0) times.push_back(t);
    for (double t = -45.0; t >= -2880.0; t -= 45.0) times.push_back(t);
    for (const double t : {1440.0, 4000.0, 10000.0, -100.0, -7000.0}) times.push_back(t);

    std::vector<Propagation> continued;
    Propagator satellite = StartSatellite(f);
    for (const double t : times) {
        continued.push_back(satellite.ContinueTo(MinutesSinceEpoch{t}));
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        ExpectSameState(continued[i], FreshState(f, times[i]), times[i]);
        ASSERT_TRUE(std::isfinite(continued[i].position.w)) << times[i];
    }
}

// One-minute steps reuse the lunar-solar periodics for up to 30 minutes: over that time they
// move a satellite by well under a kilometre.
TEST_P(EverySatellite, OneMinuteStepsStayNearAFreshStart) {
    const FileElements& f = GetParam().elements;
    std::vector<Propagation> continued;
    Propagator satellite = StartSatellite(f);
    for (int minute = 0; minute <= 1440; ++minute) {
        continued.push_back(satellite.ContinueTo(MinutesSinceEpoch{static_cast<double>(minute)}));
    }
    for (int minute = 0; minute <= 1440; minute += 7) {
        EXPECT_LT(Distance(continued[minute].position, FreshState(f, minute).position), 0.5) << minute;
    }
}

// A time nearer the epoch than the last one steps the resonance integration back instead of
// restarting it: only the integrator's error separates the result from a fresh start.
TEST_P(EverySatellite, SteppingBackTowardTheEpochStaysNearAFreshStart) {
    const FileElements& f = GetParam().elements;
    for (const auto& [far, near] : {std::pair{5000.0, 1000.0}, std::pair{-5000.0, -1000.0}, std::pair{2000.0, 0.0}}) {
        Propagator satellite = StartSatellite(f);
        satellite.ContinueTo(MinutesSinceEpoch{far});
        const Propagation back = satellite.ContinueTo(MinutesSinceEpoch{near});
        EXPECT_LT(Distance(back.position, FreshState(f, near).position), 1e-3) << far << " then " << near;
    }
}

// The velocity is the time derivative of the position (central differences over 0.12 s),
// before and after the epoch and across it. SGP4's velocity leaves out the derivatives of
// some long-period terms, of relative order J2 times e.
TEST_P(EverySatellite, VelocityIsTheDerivativeOfThePosition) {
    const FileElements& f = GetParam().elements;
    Propagator satellite = StartSatellite(f);
    satellite.ContinueTo(MinutesSinceEpoch{0.0});
    const double h = 1e-3;  // minutes
    for (const double t : {-2000.0, -300.0, -0.0005, 0.0, 0.0005, 45.0, 700.0, 1440.0, 2000.0}) {
        if (f.xincl == 0.0 && std::fabs(t) < 0.01) {
            // At inclination 0 the inclination turns negative as soon as T does, and the report's
            // rule for that (node + pi, perigee - pi) turns the lunar-solar inclination term over:
            // z jumps by some 0.2 km at the epoch.
            continue;
        }
        const Propagation after = satellite.ContinueTo(MinutesSinceEpoch{t + h});
        const Propagation before = satellite.ContinueTo(MinutesSinceEpoch{t - h});
        const Propagation now = satellite.ContinueTo(MinutesSinceEpoch{t});
        const Vector derivative{(after.position.x - before.position.x) / (2.0 * h * 60.0),
                                (after.position.y - before.position.y) / (2.0 * h * 60.0),
                                (after.position.z - before.position.z) / (2.0 * h * 60.0), 0.0};
        EXPECT_LT(Distance(derivative, now.velocity), 1e-3 * now.velocity.w) << t;
    }
}

// Osculating energy with the J2 term of the potential, and the polar component of the
// angular momentum, which an axially symmetric field conserves (km^2/s^2 and km^2/s).
struct Invariants {
    double energy = 0.0;
    double polarMomentum = 0.0;
    double momentum = 0.0;
};

Invariants InvariantsOf(const Propagation& s) {
    const double r = s.position.w;
    const double sinLatitude = s.position.z / r;
    Invariants k;
    k.energy = s.velocity.w * s.velocity.w / 2.0 - kMu / r +
               kMu * kJ2 * kXkmper * kXkmper / (2.0 * r * r * r) * (3.0 * sinLatitude * sinLatitude - 1.0);
    Vector h;
    k.momentum = Cross(s.position, s.velocity, h);
    k.polarMomentum = h.z;
    return k;
}

struct InvariantCase {
    std::string name;
    FileElements elements;
    double energy;         // largest relative change of the J2 energy
    double polarMomentum;  // largest change of h_z relative to |h|
};

class DragFreeOrbit : public ::testing::TestWithParam<InvariantCase> {};

// Near-circular orbits: SGP4's short-period terms are complete to first order in J2, so the
// invariants hold to order J2^2. The lunar-solar terms of SDP4 change eccentricity and
// inclination slowly, hence h_z a little. SGP4's short-period terms leave out terms of order J2 e,
// which an eccentric orbit shows in its energy.
INSTANTIATE_TEST_SUITE_P(Orbits, DragFreeOrbit,
                         ::testing::Values(InvariantCase{"LowEarth", WithBstar(orbit_test::kLowEarthOrbit, 0.0), 1e-5,
                                                         1e-5},
                                           InvariantCase{"Navigation", orbit_test::kNavigation, 1e-5, 2e-4},
                                           InvariantCase{"Geostationary", orbit_test::kGeostationary, 1e-5, 2e-4},
                                           InvariantCase{"ReportDeepSpace", kReportDeepSpace, 5e-3, 2e-4}),
                         [](const auto& tested) { return tested.param.name; });

TEST_P(DragFreeOrbit, EnergyAndAngularMomentumStayNearTheirEpochValues) {
    const InvariantCase& c = GetParam();
    Propagator satellite = StartSatellite(c.elements);
    const Invariants epoch = InvariantsOf(satellite.ContinueTo(MinutesSinceEpoch{0.0}));
    for (double t = -1440.0; t <= 1440.0; t += 5.0) {
        const Invariants now = InvariantsOf(satellite.ContinueTo(MinutesSinceEpoch{t}));
        EXPECT_LT(std::fabs(now.energy - epoch.energy), c.energy * std::fabs(epoch.energy)) << t;
        EXPECT_LT(std::fabs(now.polarMomentum - epoch.polarMomentum), c.polarMomentum * epoch.momentum) << t;
        // |h| itself oscillates with J2.
        EXPECT_LT(std::fabs(now.momentum - epoch.momentum), 3.0 * kJ2 * epoch.momentum) << t;
    }
}

// Drag takes energy away after the epoch and gives it back before it.
TEST(Drag, LowersTheEnergyForwardAndRaisesItBackward) {
    Propagator satellite = StartSatellite(orbit_test::kLowEarthOrbit);
    const double epoch = InvariantsOf(satellite.ContinueTo(MinutesSinceEpoch{0.0})).energy;
    EXPECT_EQ(satellite.Simple(), SimpleOrbit::no);
    // Mean values over one revolution (92 minutes) a day away.
    auto meanEnergy = [&](double from) {
        double sum = 0.0;
        for (int k = 0; k < 92; ++k) sum += InvariantsOf(satellite.ContinueTo(MinutesSinceEpoch{from + k})).energy;
        return sum / 92.0;
    };
    EXPECT_LT(meanEnergy(1440.0), epoch);
    EXPECT_GT(meanEnergy(-1440.0 - 92.0), epoch);
}

// Below a perigee of 220 km the report drops C5, delta omega, delta M and the D terms. All
// of them grow from 0 at the epoch, and for B* = 1e-4 they stay under 0.2 km over a day, while
// drag itself moves the satellite by some 30 km.
TEST(SimpleOrbitThreshold, SwitchesTheDragTermsWithoutAJump) {
    FileElements f{8264.51782528, 1e-4, 51.6, 40.0, 0.01, 80.0, 10.0, 0.0};
    double farther = RevolutionsPerDayForPerigee(240.0, f.eo);  // full drag terms
    double nearer = RevolutionsPerDayForPerigee(200.0, f.eo);   // simple orbit
    auto formAt = [&](double n) {
        f.xno = n;
        return StartSatellite(f).Simple();
    };
    ASSERT_EQ(formAt(farther), SimpleOrbit::no);
    ASSERT_EQ(formAt(nearer), SimpleOrbit::yes);
    for (int i = 0; i < 100 && nearer - farther > 1e-13; ++i) {
        const double middle = 0.5 * (farther + nearer);
        (formAt(middle) == SimpleOrbit::no ? farther : nearer) = middle;
    }
    FileElements full = f;
    full.xno = farther;
    FileElements simple = f;
    simple.xno = nearer;
    EXPECT_LT(Distance(FreshState(full, 0.0).position, FreshState(simple, 0.0).position), 1e-6);
    for (double t = -1440.0; t <= 1440.0; t += 60.0) {
        EXPECT_LT(Distance(FreshState(full, t).position, FreshState(simple, t).position), 0.2) << t;
    }
    EXPECT_GT(Distance(FreshState(full, 1440.0).position, FreshState(WithBstar(full, 0.0), 1440.0).position), 10.0);
}

// The density function's S and (q0 - S)^4 for low perigees, in kilometres above the earth.
TEST(DensityFunction, FollowsThePerigeeAndIsContinuousAtItsThresholds) {
    auto termsForPerigee = [](double perigeeKm) {
        // Solve for the mean motion whose recovered perigee is perigeeKm.
        double lower = RevolutionsPerDayForPerigee(perigeeKm + 30.0, 0.001);
        double upper = RevolutionsPerDayForPerigee(perigeeKm - 30.0, 0.001);
        ElementSet working;
        Sgp4StartTerms terms;
        for (int i = 0; i < 200; ++i) {
            working = orbit_test::MakeElementSet({.xincl = 51.6, .eo = 0.001, .xno = 0.5 * (lower + upper)});
            PrepareElementSet(working);
            terms = ComputeSgp4StartTerms(working);
            const double perigee = (terms.aodp * (1.0 - working.eo) - 1.0) * kXkmper;
            (perigee > perigeeKm ? lower : upper) = 0.5 * (lower + upper);
        }
        return terms;
    };
    auto sKm = [](const Sgp4StartTerms& t) { return (t.s4 - 1.0) * kXkmper; };

    const Sgp4StartTerms high = termsForPerigee(200.0);
    EXPECT_EQ(high.s4, kS);
    EXPECT_EQ(high.qoms24, kQoms2t);
    const Sgp4StartTerms mid = termsForPerigee(120.0);
    EXPECT_NEAR(sKm(mid), 42.0, 1e-6);
    EXPECT_NEAR(mid.qoms24, std::pow(78.0 / kXkmper, 4.0), 1e-18);
    const Sgp4StartTerms low = termsForPerigee(90.0);
    EXPECT_NEAR(sKm(low), 20.0, 1e-9);
    EXPECT_NEAR(low.qoms24, std::pow(100.0 / kXkmper, 4.0), 1e-18);

    for (const double threshold : {156.0, 98.0}) {
        const Sgp4StartTerms below = termsForPerigee(threshold - 1e-6);
        const Sgp4StartTerms above = termsForPerigee(threshold + 1e-6);
        EXPECT_NEAR(sKm(below), sKm(above), 1e-5) << threshold;
        EXPECT_NEAR(below.qoms24 / above.qoms24, 1.0, 1e-6) << threshold;
    }
}

// At exactly 0.2 radians the periodics switch between the direct form and Lyddane's
// modification: the two forms differ only in second-order terms, metres at most.
TEST(LyddaneThreshold, SwitchesWithoutAJump) {
    const double degrees = 0.2 / kDegreesToRadians;
    const FileElements below = WithInclination(orbit_test::kLowInclinationDeep, degrees * (1.0 - 1e-12));
    const FileElements above = WithInclination(orbit_test::kLowInclinationDeep, degrees * (1.0 + 1e-12));
    for (const double t : {-5000.0, -720.0, 0.0, 360.0, 1440.0, 10000.0}) {
        EXPECT_LT(Distance(FreshState(below, t).position, FreshState(above, t).position), 0.01) << t;
    }
}

// The guards at exactly 0: the results are the limits of nearby orbits instead of
// not-a-number. An inclination of 0 is the limit of 1e-9 degrees. An eccentricity of 0
// drops delta omega and delta M, which have no limit there; what remains of them is the
// C5 term's wandering phase, some ten metres for this satellite.
TEST(ExactZeroGuards, InclinationAndEccentricityZeroAreLimitsOfNearbyOrbits) {
    const FileElements equatorial = WithInclination(orbit_test::kGeostationary, 0.0);
    const FileElements nearlyEquatorial = WithInclination(orbit_test::kGeostationary, 1e-9);
    const FileElements circular = WithEccentricity(orbit_test::kLowEarthOrbit, 0.0);
    const FileElements nearlyCircular = WithEccentricity(orbit_test::kLowEarthOrbit, 1e-9);
    for (double t = -2880.0; t <= 2880.0; t += 60.0) {
        const Propagation e0 = FreshState(equatorial, t);
        ASSERT_TRUE(std::isfinite(e0.position.w) && std::isfinite(e0.velocity.w)) << t;
        EXPECT_LT(Distance(e0.position, FreshState(nearlyEquatorial, t).position), 1e-5) << t;
        const Propagation c0 = FreshState(circular, t);
        ASSERT_TRUE(std::isfinite(c0.position.w) && std::isfinite(c0.velocity.w)) << t;
        EXPECT_LT(Distance(c0.position, FreshState(nearlyCircular, t).position), 0.05) << t;
    }
}

// The empty catalogue entry (all elements 0) gives not-a-number, without a fault or a hang.
TEST(ExactZeroGuards, TheEmptyEntryGivesNotANumber) {
    const Propagation s = FreshState({.epoch = 0.0}, 0.0);
    EXPECT_TRUE(std::isnan(s.position.w));
}

// Greenwich mean sidereal time, radians (IAU 1982, as in Meeus, Astronomical Algorithms 12.4).
double GreenwichSiderealTime(JulianDate jd) {
    const double t = (jd - 2451545.0) / 36525.0;
    const double degrees =
        280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000.0;
    return std::fmod(degrees, 360.0) * kDegreesToRadians;
}

// Longitude of the sub-satellite point east of Greenwich, degrees in (-180, 180].
double SubSatelliteLongitude(const Propagation& s, JulianDate jd) {
    const double longitude = std::atan2(s.position.y, s.position.x) - GreenwichSiderealTime(jd);
    return std::remainder(longitude, kTwoPi) / kDegreesToRadians;
}

// A geostationary satellite with e = 0.0002 swings 2e = 0.023 degrees east and west in a day.
TEST(SynchronousResonance, GeostationarySatelliteKeepsItsLongitudeOverADay) {
    for (const double inclination : {0.05, 0.0}) {
        const FileElements f = WithInclination(orbit_test::kGeostationary, inclination);
        const JulianDate epoch = EpochToJulianDate(f.epoch);
        Propagator satellite = StartSatellite(f);
        double lowest = 1e9;
        double highest = -1e9;
        double first = 0.0;
        for (int minute = 0; minute <= 1440; ++minute) {
            const Propagation s = satellite.ContinueTo(MinutesSinceEpoch{static_cast<double>(minute)});
            const double longitude = SubSatelliteLongitude(s, epoch + minute / 1440.0);
            if (minute == 0) first = longitude;
            const double change = std::remainder(longitude - first, 360.0);
            lowest = std::min(lowest, change);
            highest = std::max(highest, change);
            EXPECT_NEAR(s.position.w, 42164.0, 30.0) << minute;
        }
        EXPECT_LT(highest - lowest, 0.1) << inclination;
    }
}

// The tesseral harmonics pull a geostationary satellite toward the stable longitudes 75 E and
// 105 W: the drift accelerates by about -0.00168 sin 2(lambda - lambda_s) degrees per day^2
// from J22 alone (Soop, Handbook of Geostationary Orbits). SDP4 adds J31 and J33, which
// shift it by a few 1e-4.
TEST(SynchronousResonance, DriftAcceleratesTowardTheStableLongitudes) {
    for (const double node : {90.0, 206.0, 270.0, 190.0}) {
        FileElements f = orbit_test::kGeostationary;
        f.xnodeo = node;
        f.xno = 1.0027379;
        const JulianDate epoch = EpochToJulianDate(f.epoch);
        Propagator satellite = StartSatellite(f);
        // Least-squares parabola through hourly longitudes over 60 days.
        double sums[5] = {};
        double moments[3] = {};
        double first = 0.0;
        for (int hour = 0; hour <= 60 * 24; ++hour) {
            const double t = hour * 60.0;
            const double longitude =
                SubSatelliteLongitude(satellite.ContinueTo(MinutesSinceEpoch{t}), epoch + t / 1440.0);
            if (hour == 0) first = longitude;
            const double y = std::remainder(longitude - first, 360.0);
            const double x = t / 1440.0;
            double power = 1.0;
            for (double& sum : sums) {
                sum += power;
                power *= x;
            }
            moments[0] += y;
            moments[1] += y * x;
            moments[2] += y * x * x;
        }
        double m[3][4] = {{sums[0], sums[1], sums[2], moments[0]},
                          {sums[1], sums[2], sums[3], moments[1]},
                          {sums[2], sums[3], sums[4], moments[2]}};
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                const double factor = m[j][i] / m[i][i];
                for (int k = 0; k < 4; ++k) m[j][k] -= factor * m[i][k];
            }
        }
        const double c2 = (m[2][3]) / m[2][2];
        const double acceleration = 2.0 * c2;
        const double stable = first > -15.0 && first < 165.0 ? 75.1 : -104.9;
        const double expected = -0.00168 * std::sin(2.0 * (first - stable) * kDegreesToRadians);
        EXPECT_NEAR(acceleration, expected, 0.0004) << "at longitude " << first;
    }
}

// From eccentricity 0.5 a 12-hour orbit takes the resonance terms: they move it by some 100 km
// in ten days.
TEST(TwelveHourResonance, ActsFromEccentricityOneHalf) {
    const FileElements without = WithEccentricity(orbit_test::kMolniya, 0.5 * (1.0 - 1e-12));
    const FileElements with = WithEccentricity(orbit_test::kMolniya, 0.5);
    EXPECT_LT(Distance(FreshState(without, 0.0).position, FreshState(with, 0.0).position), 1e-6);
    EXPECT_GT(Distance(FreshState(without, 14400.0).position, FreshState(with, 14400.0).position), 20.0);
}

// The report's two fits of each G coefficient meet where they hand over (e = 0.65, 0.7, 0.715)
// to within a few per cent, so the orbit moves on by far less than the resonance moves it.
TEST(TwelveHourResonance, CoefficientFitsHandOverSmoothly) {
    for (const double e : {0.65, 0.7, 0.715}) {
        const FileElements below = WithEccentricity(orbit_test::kMolniya, e * (1.0 - 1e-12));
        const FileElements above = WithEccentricity(orbit_test::kMolniya, e * (1.0 + 1e-12));
        EXPECT_LT(Distance(FreshState(below, 14400.0).position, FreshState(above, 14400.0).position), 1.0) << e;
    }
}

// The lunar-solar periodics of a time are reused for calls less than 30 minutes later.
TEST(LunarSolarPeriodics, AreReusedWithinThirtyMinutes) {
    const FileElements& f = orbit_test::kNavigation;
    Propagator satellite = StartSatellite(f);
    satellite.ContinueTo(MinutesSinceEpoch{0.0});
    const Propagation reused = satellite.ContinueTo(MinutesSinceEpoch{29.0});
    const Propagation fresh = FreshState(f, 29.0);
    EXPECT_NE(reused.position.x, fresh.position.x);
    EXPECT_LT(Distance(reused.position, fresh.position), 0.5);

    Propagator again = StartSatellite(f);
    again.ContinueTo(MinutesSinceEpoch{0.0});
    again.ContinueTo(MinutesSinceEpoch{29.0});
    ExpectSameState(again.ContinueTo(MinutesSinceEpoch{30.0}), FreshState(f, 30.0), 30.0);
}

}  // namespace
}  // namespace lumok
