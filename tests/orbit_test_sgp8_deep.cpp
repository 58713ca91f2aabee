#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/deep_space.h"
#include "orbit/propagator.h"
#include "orbit/sdp8.h"
#include "orbit/sgp8_terms.h"
#include "orbit/simple_orbit.h"
#include "orbit_sgp8_fixture.h"

namespace lumok {
namespace {

using orbit_test::ReportRow;
using sgp8_test::ExpectMatchesRow;
using sgp8_test::IsFinite;

// Spacetrack Report No. 3, p. 84: SDP8 for the deep-space test set 11801.
constexpr std::array<ReportRow, 5> kReportTable{{
    {0.0, {7469.47631836, 415.99390792, 5829.64318848}, {5.11402285, 6.44403201, -0.18296110}},
    {360.0, {-3337.38992310, 32351.39086914, -24658.63037109}, {-1.30200730, -1.15603013, -0.28164955}},
    {720.0, {14226.54333496, 24236.08740234, -4856.19744873}, {-0.33951668, 2.65315416, -2.08114153}},
    {1080.0, {-10151.59838867, 22223.69848633, -23392.39770508}, {-1.00112480, -2.33532837, 0.76987664}},
    {1440.0, {9420.08203125, 33847.21875000, -15391.06469727}, {-1.11986055, 0.85410149, -1.49506933}},
}};

ElementSet DeepSpaceSet() { return sgp8_test::ReportSet(1); }

// A deep-space orbit in model units on the epoch of the report's set.
ElementSet DeepOrbit(double eo, double revolutionsPerDay, double inclinationDegrees, double omegaDegrees) {
    ElementSet set = DeepSpaceSet();
    set.eo = eo;
    set.xno = revolutionsPerDay * kTwoPi / kXmnpda;
    set.xincl = inclinationDegrees * kDegreesToRadians;
    set.omegao = omegaDegrees * kDegreesToRadians;
    set.bstar = 1e-4;
    return set;
}

// The report's set, a Molniya orbit (12-hour resonance) and a geostationary one (synchronous
// resonance, and an inclination for Lyddane's branch).
std::vector<ElementSet> DeepSets() {
    return {DeepSpaceSet(), DeepOrbit(0.74, 2.00563, 63.4, 270.0), DeepOrbit(0.0002, 1.00272, 0.1, 90.0)};
}

void FreshStart(double tsince, const ElementSet& set, Vector& position, Vector& velocity) {
    const Sdp8 model(set);
    DeepSpaceHistory history = model.StartingHistory();
    model.Propagate(tsince, set, history, position, velocity);
}

TEST(Sdp8, ReportTable) {
    // Started once and continued, as the report's driver calls it. The table also holds SDP8 to the
    // perturbed inclination in Y4 and Y5: the epoch value there moves every row by kilometres.
    const ElementSet set = DeepSpaceSet();
    ASSERT_EQ(set.deep, 1);
    // Reported on the simpler form, as the report's SDP8 start sets ISIMP.
    EXPECT_EQ(Propagator(sgp8_test::ReportSets().entries[1], ModelFamily::sgp8).Simple(), SimpleOrbit::yes);
    const Sdp8 model(set);
    DeepSpaceHistory history = model.StartingHistory();
    Vector position;
    Vector velocity;
    for (const ReportRow& row : kReportTable) {
        model.Propagate(row.tsince, set, history, position, velocity);
        ExpectMatchesRow(row, position, velocity);
    }
}

TEST(Sdp8, ContinuedCallsEqualAFreshStartEachTime) {
    // Every time at least 30 minutes from the one before, so that no lunar-solar terms are reused;
    // stepping the resonance integrator back toward the epoch may differ in the last bits.
    const std::array<double, 8> times{0.0, 360.0, 1440.0, 2000.0, 10000.0, 4000.0, -500.0, -3000.0};
    for (const ElementSet& set : DeepSets()) {
        std::vector<std::array<Vector, 2>> continued;
        Vector position;
        Vector velocity;
        const Sdp8 model(set);
        DeepSpaceHistory history = model.StartingHistory();
        for (const double t : times) {
            model.Propagate(t, set, history, position, velocity);
            continued.push_back({position, velocity});
        }
        for (std::size_t i = 0; i < times.size(); ++i) {
            FreshStart(times[i], set, position, velocity);
            const Vector& p = continued[i][0];
            const Vector& v = continued[i][1];
            EXPECT_NEAR(p.x, position.x, 1e-8) << times[i];
            EXPECT_NEAR(p.y, position.y, 1e-8) << times[i];
            EXPECT_NEAR(p.z, position.z, 1e-8) << times[i];
            EXPECT_NEAR(v.x, velocity.x, 1e-10) << times[i];
            EXPECT_NEAR(v.y, velocity.y, 1e-10) << times[i];
            EXPECT_NEAR(v.z, velocity.z, 1e-10) << times[i];
        }
    }
}

// The osculating semi-major axis averaged over two revolutions from day `day` on.
double MeanSemiMajorAxis(const ElementSet& set, double day) {
    const Sdp8 model(set);
    DeepSpaceHistory history = model.StartingHistory();
    const int samples = 2000;
    return sgp8_test::MeanSemiMajorAxis(samples, [&](int i, Vector& p, Vector& v) {
        model.Propagate(day * kXmnpda + 2.0 * set.period * i / samples, set, history, p, v);
    });
}

TEST(Sdp8, NoDragWithoutBstar) {
    ElementSet set = DeepSpaceSet();
    set.bstar = 0.0;
    Sgp8EpochTerms terms;
    ComputeSgp8EpochTerms(set, terms);
    EXPECT_EQ(terms.xndt, 0.0);
    // 11801 has no resonance: without drag its mean motion, and so its size, stays; its own
    // large B* takes a tenth off in ten days.
    EXPECT_NEAR(MeanSemiMajorAxis(set, 10.0), MeanSemiMajorAxis(set, 0.0), 1e-5 * terms.aodp);
    const ElementSet dragged = DeepSpaceSet();
    EXPECT_LT(MeanSemiMajorAxis(dragged, 10.0) - MeanSemiMajorAxis(dragged, 0.0), -1e-3 * terms.aodp);
}

TEST(Sdp8, FarFromTheEpochStaysFinite) {
    // 11801's drag drives EM = EM + EDOT t below -1 after some 1.4e7 minutes.
    for (const ElementSet& set : DeepSets()) {
        Vector position;
        Vector velocity;
        for (const double t : {1e5, 1e6, 1e7, 3e7, -1e6, -3e7}) {
            FreshStart(t, set, position, velocity);
            EXPECT_TRUE(IsFinite(position, velocity)) << t;
        }
    }
}

}  // namespace
}  // namespace lumok
