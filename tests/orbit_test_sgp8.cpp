#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "orbit/angles.h"
#include "orbit/sgp4.h"
#include "orbit/sgp8.h"
#include "orbit/sgp8_terms.h"
#include "orbit/simple_orbit.h"
#include "orbit_sgp8_fixture.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using orbit_test::ReportRow;
using sgp8_test::ExpectMatchesRow;
using sgp8_test::IsFinite;

// Spacetrack Report No. 3, p. 83: SGP8 for the near-earth test set 88888.
constexpr std::array<ReportRow, 5> kReportTable{{
    {0.0, {2328.87265015, -5995.21289063, 1720.04884338}, {2.91210661, -0.98353850, -7.09081554}},
    {360.0, {2456.04577637, -6071.90490722, 1222.84086609}, {2.67936245, -0.44820847, -7.22888553}},
    {720.0, {2567.68383789, -6112.40881348, 713.29282379}, {2.43992555, 0.09893919, -7.32018769}},
    {1080.0, {2663.49508667, -6115.18182373, 194.62816810}, {2.19525236, 0.65453661, -7.36308974}},
    {1440.0, {2743.29238892, -6078.90783691, -329.73434067}, {1.94680957, 1.21500109, -7.35625595}},
}};

ElementSet NearEarthSet() { return sgp8_test::ReportSet(0); }

// A low orbit in model units with the given eccentricity, mean motion (revolutions per day)
// and B*; the angles of the report's test set.
ElementSet LowOrbit(double eo, double revolutionsPerDay, double bstar) {
    ElementSet set = NearEarthSet();
    set.eo = eo;
    set.xno = revolutionsPerDay * kTwoPi / kXmnpda;
    set.bstar = bstar;
    return set;
}

TEST(Sgp8, ReportTestSetStartsOnTheFullDragExpansion) {
    // |XNDTN| 1440 of 88888 is about 1.1e-4: below the report's 2.16e-3, above our 1e-06.
    const ElementSet set = NearEarthSet();
    Sgp8EpochTerms terms;
    ComputeSgp8EpochTerms(set, terms);
    const double drag = std::fabs(terms.xndtn * kXmnpda);
    EXPECT_GT(drag, 1e-06);
    EXPECT_LT(drag, 2.16e-3);

    const Sgp8 model(set);
    EXPECT_EQ(model.Simple(), SimpleOrbit::no);
    Vector position;
    Vector velocity;
    model.Propagate(0.0, set, position, velocity);
    ExpectMatchesRow(kReportTable[0], position, velocity);

    // A day on, the expansion has moved the satellite measurably off the simple-drag path.
    Vector full;
    Vector simple;
    model.Propagate(1440.0, set, full, velocity);
    Sgp8(set, SimpleOrbit::yes).Propagate(1440.0, set, simple, velocity);
    Vector difference;
    EXPECT_GT(VectorSubtract(full, simple, difference) * kXkmper, 0.1);
}

TEST(Sgp8, ReportTableOnTheReportsSimpleDragBranch) {
    // The report made its table on the simple-drag branch, which its threshold chose for 88888.
    // Forcing that branch checks every other equation against the table; our own branch for
    // 88888, the full expansion, is checked by the derivative test below.
    const ElementSet set = NearEarthSet();
    const Sgp8 simpleDrag(set, SimpleOrbit::yes);
    Vector position;
    Vector velocity;
    for (const ReportRow& row : kReportTable) {
        simpleDrag.Propagate(row.tsince, set, position, velocity);
        ExpectMatchesRow(row, position, velocity);
    }
}

// The expansion's power laws must reproduce the derivatives of the first-order drag rates along
// the theory's own flow: mean motion moving at XNDT, eccentricity at EDOT, perigee at XGDT1
// (whose own rate is XGDT1 (7/3 XNDTN + 4 EO EDOT / BETAO2)), inclination and B fixed. The
// rates at neighbouring epochs come from the first-order formulas alone, so this checks the long
// expansion independently of its own algebra.
struct FlowPoint {
    double xnodp;
    double eo;
    double omegao;
};

Sgp8EpochTerms TermsAt(ElementSet set, const FlowPoint& point) {
    set.eo = point.eo;
    set.omegao = point.omegao;
    Sgp8EpochTerms terms;
    for (int pass = 0; pass < 8; ++pass) {  // the XNO whose recovered mean motion is the wanted one
        ComputeSgp8EpochTerms(set, terms);
        set.xno *= point.xnodp / terms.xnodp;
    }
    ComputeSgp8EpochTerms(set, terms);
    return terms;
}

struct DragCase {
    const char* what;
    double eo;
    double revolutionsPerDay;
    double bstar;
};

class Sgp8Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Sgp8Drag, MatchesTheDerivativesOfTheFirstOrderRates) {
    const DragCase& c = GetParam();
    const ElementSet set = LowOrbit(c.eo, c.revolutionsPerDay, c.bstar);
    Sgp8EpochTerms e;
    ComputeSgp8EpochTerms(set, e);
    ASSERT_GE(std::fabs(e.xndtn * kXmnpda), 1e-06) << "not a full-expansion case";
    Sgp8DragExpansion d;
    ComputeSgp8DragExpansion(e, d);

    // The derivatives at epoch of XNODP + XND (1 - (1 - GAMMA t)^PP) and EO + ED (1 - (1 - GAMMA t)^QQ).
    const double g = d.gamma;
    const double xnddt = -d.xnd * d.pp * (d.pp - 1.0) * g * g;
    const double xntrdt = d.xnd * d.pp * (d.pp - 1.0) * (d.pp - 2.0) * g * g * g;
    const double eddot = -d.ed * d.qq * (d.qq - 1.0) * g * g;
    EXPECT_NEAR(d.xnd * d.pp * g, e.xndt, 1e-9 * std::fabs(e.xndt));
    EXPECT_NEAR(d.ed * d.qq * g, d.edot, 1e-9 * std::fabs(d.edot));

    const double omgddt = e.xgdt1 * (7.0 * e.xndtn / 3.0 + 4.0 * set.eo * d.edot / e.betao2);
    const double h = 20.0;  // minutes
    const auto along = [&](double dt, double secondOrder) {
        const FlowPoint point{e.xnodp + e.xndt * dt + secondOrder * 0.5 * xnddt * dt * dt,
                              set.eo + d.edot * dt + secondOrder * 0.5 * eddot * dt * dt,
                              set.omegao + e.xgdt1 * dt + secondOrder * 0.5 * omgddt * dt * dt};
        Sgp8EpochTerms terms = TermsAt(set, point);
        Sgp8DragExpansion expansion;
        ComputeSgp8DragExpansion(terms, expansion);
        return std::array<double, 2>{terms.xndt, expansion.edot};
    };
    const auto ahead = along(h, 0.0);
    const auto behind = along(-h, 0.0);
    EXPECT_NEAR((ahead[0] - behind[0]) / (2.0 * h), xnddt, 1e-3 * std::fabs(xnddt));
    EXPECT_NEAR((ahead[1] - behind[1]) / (2.0 * h), eddot, 1e-3 * std::fabs(eddot));

    const double wide = 100.0;
    const double second = (along(wide, 1.0)[0] - 2.0 * e.xndt + along(-wide, 1.0)[0]) / (wide * wide);
    EXPECT_NEAR(second, xntrdt, 1e-3 * std::fabs(xntrdt));
}

INSTANTIATE_TEST_SUITE_P(Orbits, Sgp8Drag,
                         ::testing::Values(DragCase{"report set 88888", 0.0086731, 16.05824518, 0.66816e-4},
                                           DragCase{"eccentric, perigee 400 km", 0.05, 14.0, 5e-4},
                                           DragCase{"nearly circular", 0.001, 15.9, 2e-4},
                                           DragCase{"just above the threshold", 0.05, 14.0, 2e-4}),
                         lumok::test::CaseNameFromWhat());

TEST(Sgp8, ContinuedCallsEqualAFreshStartEachTime) {
    const std::vector<ElementSet> sets{NearEarthSet(), LowOrbit(0.0006, 15.5, 3e-5), LowOrbit(0.1, 12.0, 0.0)};
    const std::array<double, 7> times{0.0, 360.0, 1440.0, -720.0, 12.5, 100000.0, -3000.0};
    for (const ElementSet& set : sets) {
        std::vector<std::array<Vector, 2>> continued;
        Vector position;
        Vector velocity;
        const Sgp8 model(set);
        for (const double t : times) {
            model.Propagate(t, set, position, velocity);
            continued.push_back({position, velocity});
        }
        for (std::size_t i = 0; i < times.size(); ++i) {
            Sgp8(set).Propagate(times[i], set, position, velocity);
            const Vector& p = continued[i][0];
            const Vector& v = continued[i][1];
            EXPECT_DOUBLE_EQ(p.x, position.x) << times[i];
            EXPECT_DOUBLE_EQ(p.y, position.y) << times[i];
            EXPECT_DOUBLE_EQ(p.z, position.z) << times[i];
            EXPECT_DOUBLE_EQ(v.x, velocity.x) << times[i];
            EXPECT_DOUBLE_EQ(v.y, velocity.y) << times[i];
            EXPECT_DOUBLE_EQ(v.z, velocity.z) << times[i];
        }
    }
}

// The osculating semi-major axis averaged over a day of one-minute samples from day `day` on.
double MeanSemiMajorAxis(const ElementSet& set, double day) {
    const Sgp8 model(set);
    return sgp8_test::MeanSemiMajorAxis(
        1440, [&](int minute, Vector& p, Vector& v) { model.Propagate(day * kXmnpda + minute, set, p, v); });
}

TEST(Sgp8, NoDragWithoutBstar) {
    ElementSet set = NearEarthSet();
    set.bstar = 0.0;
    Sgp8EpochTerms terms;
    ComputeSgp8EpochTerms(set, terms);
    EXPECT_EQ(terms.xndt, 0.0);
    EXPECT_EQ(Sgp8(set).Simple(), SimpleOrbit::yes);
    // Without drag the orbit keeps its size; 88888's own B* takes about 5 km off it in ten days.
    EXPECT_NEAR(MeanSemiMajorAxis(set, 10.0), MeanSemiMajorAxis(set, 0.0), 1e-6);
    const ElementSet dragged = NearEarthSet();
    EXPECT_LT(MeanSemiMajorAxis(dragged, 10.0) - MeanSemiMajorAxis(dragged, 0.0), -5e-4);
}

TEST(Sgp8, PastTheDecayLawsSingularityStaysFinite) {
    // 88888's GAMMA is negative, so 1 - GAMMA t turns negative before the epoch; the nearly
    // circular orbit's is positive and turns negative after it.
    struct Case {
        ElementSet set;
        double sign;
    };
    const std::array<Case, 2> cases{Case{NearEarthSet(), -1.0}, Case{LowOrbit(0.001, 15.9, 2e-4), 1.0}};
    for (const Case& c : cases) {
        Sgp8EpochTerms terms;
        ComputeSgp8EpochTerms(c.set, terms);
        Sgp8DragExpansion drag;
        ComputeSgp8DragExpansion(terms, drag);
        ASSERT_GT(c.sign * drag.gamma, 0.0);
        const Sgp8 model(c.set);
        Vector position;
        Vector velocity;
        for (double multiple = 0.5; multiple < 100.0; multiple *= 1.37) {
            const double t = multiple / drag.gamma;
            model.Propagate(t, c.set, position, velocity);
            EXPECT_TRUE(IsFinite(position, velocity)) << t;
        }
    }
}

TEST(Sgp8, DecayedMeanElementsFallBackToTheirEpochValues) {
    // A negative B* below the simple-drag threshold: XN = XNODP + XNDT t reaches 0 at the time
    // xnZero, and EM = EO + EDOT t (EDOT = -2/3 XNDTN (1 - EO)) reaches 1 at 1.5 xnZero.
    ElementSet set = LowOrbit(0.01, 15.0, -1e-7);
    Sgp8EpochTerms terms;
    ComputeSgp8EpochTerms(set, terms);
    ASSERT_LT(std::fabs(terms.xndtn * kXmnpda), 1e-06);
    const double xnZero = -terms.xnodp / terms.xndt;
    const Sgp8 model(set);
    Vector position;
    Vector velocity;
    model.Propagate(1.2 * xnZero, set, position, velocity);
    EXPECT_TRUE(IsFinite(position, velocity));
    for (const double t : {1.6 * xnZero, 3.0 * xnZero}) {
        model.Propagate(t, set, position, velocity);
        ASSERT_TRUE(IsFinite(position, velocity)) << t;
        // Both back at epoch values: the epoch orbit's size, within its eccentricity.
        EXPECT_NEAR(Magnitude(position), terms.aodp, 0.02 * terms.aodp) << t;
    }
}

TEST(Sgp8, CircularOrbitsAreTheLimitOfNearlyCircularOnes) {
    // ETA = 0 turns the report's PSDTPS^2 / ETA2 into 0 / 0, and with the perigee at the node
    // EDOT = 0 too.
    for (const double omegao : {0.0, 0.5}) {
        ElementSet circular = LowOrbit(0.0, 15.5, 3e-4);
        circular.omegao = omegao;
        ElementSet nearly = circular;
        nearly.eo = 1e-9;
        Vector position;
        Vector velocity;
        Vector nearlyPosition;
        Vector nearlyVelocity;
        for (const double t : {0.0, 1440.0, 14400.0}) {
            const Sgp8 circularModel(circular);
            EXPECT_EQ(circularModel.Simple(), SimpleOrbit::no);
            circularModel.Propagate(t, circular, position, velocity);
            Sgp8(nearly).Propagate(t, nearly, nearlyPosition, nearlyVelocity);
            ASSERT_TRUE(IsFinite(position, velocity)) << omegao << " " << t;
            EXPECT_NEAR(position.x, nearlyPosition.x, 1e-6) << t;
            EXPECT_NEAR(position.y, nearlyPosition.y, 1e-6) << t;
            EXPECT_NEAR(position.z, nearlyPosition.z, 1e-6) << t;
        }
    }
}

TEST(Sgp8, AgreesWithSgp4ForAnOrdinaryLowOrbit) {
    // The two theories model the same gravity and atmosphere: a few kilometres over a day (the
    // report's own tables for 88888 differ by 3.5 km after 1440 minutes).
    for (const ElementSet& set : {NearEarthSet(), LowOrbit(0.0006, 15.5, 3e-5)}) {
        Vector sgp8Position;
        Vector sgp4Position;
        Vector velocity;
        for (double t = 0.0; t <= 1440.0; t += 60.0) {
            Sgp8(set).Propagate(t, set, sgp8Position, velocity);
            Sgp4(set).Propagate(t, set, sgp4Position, velocity);
            Vector difference;
            const double km = VectorSubtract(sgp8Position, sgp4Position, difference) * kXkmper;
            EXPECT_LT(km, 5.0) << t;
        }
    }
}

}  // namespace
}  // namespace lumok
