#include <cmath>

#include <gtest/gtest.h>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/front_end.h"
#include "orbit/model_state.h"
#include "orbit/sdp8.h"
#include "orbit/sgp8.h"
#include "orbit_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using orbit_test::FileElements;
using orbit_test::MakeElementSet;

TEST(PrepareElementSet, ConvertsFileUnitsToModelUnits) {
    ElementSet set = MakeElementSet({8264.51782528, -1.1606e-05, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288,
                                     15.72125391});
    set.xndt2o = -2.182e-05;
    PrepareElementSet(set);
    EXPECT_NEAR(set.xincl, 0.901316, 1e-6);   // 51.6416 degrees
    EXPECT_NEAR(set.xnodeo, 4.319039, 1e-6);  // 247.4627 degrees
    EXPECT_NEAR(set.omegao, 2.278283, 1e-6);
    EXPECT_NEAR(set.xmo, 5.672823, 1e-6);
    EXPECT_NEAR(set.xno, 15.72125391 * kTwoPi / 1440.0, 1e-15);
    EXPECT_NEAR(set.xndt2o, -2.182e-05 * kTwoPi / (1440.0 * 1440.0), 1e-20);
    EXPECT_EQ(set.bstar, -1.1606e-05);
    EXPECT_EQ(set.eo, 0.0006703);
    EXPECT_EQ(set.epoch, 8264.51782528);
    // The period comes from the recovered mean motion, a little longer than 1440 / 15.72 min.
    EXPECT_GT(set.period, 1440.0 / 15.72125391);
    EXPECT_LT(set.period, 1440.0 / 15.72125391 + 0.2);
}

struct PeriodCase {
    double revolutionsPerDay;
    double inclination;  // degrees
    std::int32_t deep;
    double period;       // minutes; 0 when only the decision is checked
};

// The threshold applies to the period from the recovered mean motion, not to 1440 / n.
// Periods to 0.001 min (the recovery gives 225.0990 and 224.9803 min).
TEST(PrepareElementSet, DecidesDeepSpaceFromTheRecoveredPeriod) {
    const PeriodCase cases[] = {
        {6.4, 0.0, 1, 225.099},  {6.4, 63.4, 0, 224.981}, {6.41, 0.0, 0, 0.0},  {6.41, 30.0, 0, 0.0},
        {6.41, 63.4, 0, 0.0},    {6.41, 90.0, 0, 0.0},    {6.41, 140.0, 0, 0.0}, {1.0027, 0.05, 1, 0.0},
        {16.05824518, 72.8435, 0, 0.0},
    };
    for (const PeriodCase& c : cases) {
        ElementSet set = MakeElementSet({.xincl = c.inclination, .xno = c.revolutionsPerDay});
        EXPECT_EQ(PrepareElementSet(set), c.deep) << c.revolutionsPerDay << " rev/day at " << c.inclination;
        if (c.period != 0.0) {
            EXPECT_NEAR(set.period, c.period, 0.001) << c.revolutionsPerDay << " rev/day at " << c.inclination;
        }
    }
}

TEST(ScaleState, GivesKilometresAndKilometresPerSecond) {
    Vector position{1.0, 0.0, -2.0, 0.0};
    Vector velocity{0.0, 0.5, 0.0, 0.0};
    ScaleState(position, velocity);
    EXPECT_DOUBLE_EQ(position.x, 6378.135);
    EXPECT_DOUBLE_EQ(position.z, -2.0 * 6378.135);
    EXPECT_DOUBLE_EQ(position.w, std::sqrt(5.0) * 6378.135);
    // One earth radius per minute is 6378.135 / 60 km/s.
    EXPECT_DOUBLE_EQ(velocity.y, 0.5 * 6378.135 / 60.0);
    EXPECT_DOUBLE_EQ(velocity.w, velocity.y);
}

class FrontEnd : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue.entries[0] = MakeElementSet(orbit_test::kLowEarthOrbit);
        catalogue.entries[1] = MakeElementSet(orbit_test::kMolniya);
        catalogue.count = 2;
        epoch = EpochToJulianDate(orbit_test::kLowEarthOrbit.epoch);
    }

    JulianDate epoch = 0.0;
};

// With start flag 1 the index is not looked at: the working set and the models' state of
// the last start are propagated as they are.
TEST_F(FrontEnd, ContinuedCallsIgnoreTheIndex) {
    ElementSet working;
    Vector position;
    Vector velocity;
    ASSERT_GE(PropagateTimed(epoch, working, 0, position, velocity, Start::fresh, ModelFamily::sgp4), 0);
    EXPECT_EQ(working.deep, 0);
    Vector continued;
    ASSERT_GE(PropagateTimed(epoch + 0.1, working, 1, continued, velocity, Start::continued, ModelFamily::sgp4), 0);
    EXPECT_EQ(working.catnr, 99999);
    EXPECT_EQ(working.deep, 0);

    ElementSet fresh;
    Vector restarted;
    PropagateTimed(epoch + 0.1, fresh, 0, restarted, velocity, Start::fresh, ModelFamily::sgp4);
    EXPECT_EQ(continued.x, restarted.x);
    EXPECT_EQ(continued.y, restarted.y);
    EXPECT_EQ(continued.z, restarted.z);
}

// A start converts a fresh copy of the entry, whatever the working set held before.
TEST_F(FrontEnd, AStartRebuildsTheWorkingSetFromTheCatalogue) {
    ElementSet working;
    Vector first;
    Vector again;
    Vector velocity;
    PropagateTimed(epoch + 0.5, working, 1, first, velocity, Start::fresh, ModelFamily::sgp4);
    EXPECT_EQ(working.deep, 1);
    PropagateTimed(epoch + 0.5, working, 0, again, velocity, Start::fresh, ModelFamily::sgp4);
    PropagateTimed(epoch + 0.5, working, 1, again, velocity, Start::fresh, ModelFamily::sgp4);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.y, again.y);
    EXPECT_EQ(first.z, again.z);
    EXPECT_NEAR(working.xincl, 63.4 * kDegreesToRadians, 1e-15);
}

TEST_F(FrontEnd, TheSgp8FamilySelectsSgp8AndSdp8) {
    EXPECT_EQ(ChooseModel(ModelFamily::sgp8, 0), Sgp8);
    EXPECT_EQ(ChooseModel(ModelFamily::sgp8, 1), Sdp8);
    EXPECT_NE(ChooseModel(ModelFamily::sgp4, 0), ChooseModel(ModelFamily::sgp4, 1));
    EXPECT_EQ(ModelName(ModelFamily::sgp8, 0), "SGP8");
    EXPECT_EQ(ModelName(ModelFamily::sgp8, 1), "SDP8");
    ElementSet working;
    Vector sgp8Position;
    Vector sgp4Position;
    Vector velocity;
    for (const std::int32_t index : {0, 1}) {
        ASSERT_GE(PropagateTimed(epoch + 0.5, working, index, sgp8Position, velocity, Start::fresh, ModelFamily::sgp8),
                  0);
        ASSERT_GE(PropagateTimed(epoch + 0.5, working, index, sgp4Position, velocity, Start::fresh, ModelFamily::sgp4),
                  0);
        // Two theories of the same orbit: kilometres apart, not the same numbers.
        EXPECT_NE(sgp8Position.x, sgp4Position.x);
        EXPECT_LT(orbit_test::Distance(sgp8Position, sgp4Position), 100.0);
    }
}

// A family value that the switch does not know (a damaged setting) falls back to nothing.
TEST_F(FrontEnd, AnUnknownFamilyGivesNoPosition) {
    const auto unknown = static_cast<ModelFamily>(2);
    EXPECT_EQ(ChooseModel(unknown, 0), nullptr);
    EXPECT_EQ(ModelName(unknown, 0), "");
    ElementSet working;
    Vector position;
    Vector velocity;
    EXPECT_EQ(PropagateTimed(epoch, working, 0, position, velocity, Start::fresh, unknown), kNoPropagation);
    EXPECT_TRUE(std::isnan(position.x));
    EXPECT_TRUE(std::isnan(position.w));
    EXPECT_TRUE(std::isnan(velocity.z));
}

TEST_F(FrontEnd, AnIndexOutsideTheTableIsRefused) {
    ElementSet working;
    Vector position;
    Vector velocity;
    EXPECT_EQ(PropagateTimed(epoch, working, kMaxSatellites, position, velocity, Start::fresh, ModelFamily::sgp4),
              kNoPropagation);
    EXPECT_TRUE(std::isnan(position.x));
    EXPECT_EQ(PropagateTimed(epoch, working, -1, position, velocity, Start::fresh, ModelFamily::sgp4), kNoPropagation);
    EXPECT_FALSE(PrepareWorkingSet(-1, working, Start::fresh));
}

// No caller can start an integration without end: beyond the longest time from the epoch (some
// 1900 years), and for a time that is not a number, the front end refuses before the model runs.
TEST_F(FrontEnd, ATimeTooFarFromTheEpochIsRefused) {
    for (const std::int32_t index : {0, 1}) {
        for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
            ElementSet working;
            Vector position;
            Vector velocity;
            ASSERT_TRUE(PrepareWorkingSet(index, working, Start::fresh));
            for (const double tsince : {kLongestTimeSinceEpoch * 1.000001, -kLongestTimeSinceEpoch * 1.000001,
                                        std::nan(""), 1e300}) {
                EXPECT_EQ(PropagateSinceEpoch(tsince, working, position, velocity, Start::continued, family),
                          kNoPropagation)
                    << tsince;
                EXPECT_TRUE(std::isnan(position.x));
                EXPECT_TRUE(std::isnan(velocity.x));
            }
            // As from the lumok-cli request "--jd 1e8" (some 270,000 years ahead).
            EXPECT_EQ(PropagateTimed(1e8, working, index, position, velocity, Start::fresh, family), kNoPropagation);
        }
    }
    // An epoch that names no year gives no time since it.
    ElementSet noYear = catalogue.entries[0];
    noYear.epoch = -500000.0;
    catalogue.entries[2] = noYear;
    catalogue.count = 3;
    ElementSet working;
    Vector position;
    Vector velocity;
    EXPECT_EQ(PropagateTimed(epoch, working, 2, position, velocity, Start::fresh, ModelFamily::sgp4), kNoPropagation);
}

TEST_F(FrontEnd, OutputsHaveTheirMagnitudesAndAPlausibleOrbit) {
    ElementSet working;
    Vector position;
    Vector velocity;
    const std::int32_t milliseconds =
        PropagateTimed(epoch + 1.0, working, 0, position, velocity, Start::fresh, ModelFamily::sgp4);
    EXPECT_GE(milliseconds, 0);
    EXPECT_DOUBLE_EQ(position.w, std::sqrt(Dot(position, position)));
    EXPECT_DOUBLE_EQ(velocity.w, std::sqrt(Dot(velocity, velocity)));
    // About 340 km up, at about 7.7 km/s.
    EXPECT_GT(position.w, 6378.0 + 300.0);
    EXPECT_LT(position.w, 6378.0 + 420.0);
    EXPECT_NEAR(velocity.w, 7.7, 0.1);
}

// The ISIMP flag follows the recovered perigee (220 km) and is cleared by ResetModelState.
TEST(SimpleOrbitFlag, FollowsThePerigeeAndIsReset) {
    struct Case {
        double perigeeKm;
        int flag;
    };
    for (const Case c : {Case{195.0, 1}, Case{245.0, 0}, Case{120.0, 1}, Case{600.0, 0}}) {
        const double eccentricity = 0.001;
        const double a = (1.0 + c.perigeeKm / kXkmper) / (1.0 - eccentricity);
        const double revolutionsPerDay = kXke / std::pow(a, 1.5) * 1440.0 / (kTwoPi);
        const ElementSet working =
            orbit_test::StartSatellite({.xincl = 51.6, .eo = eccentricity, .xno = revolutionsPerDay});
        orbit_test::Propagate(working, 0.0, Start::fresh);
        EXPECT_EQ(simpleOrbitFlag, c.flag) << c.perigeeKm << " km";
    }
    ResetModelState();
    EXPECT_EQ(simpleOrbitFlag, 0);
}

}  // namespace
}  // namespace lumok

namespace lumok {
namespace {

// A state that no satellite in orbit can have is a failed propagation: inside the earth (a mean
// motion of 17.5 revolutions a day gives a semi-major axis of 6,260 km), or not finite (a mean
// motion of 0). A set in orbit propagates as before.
TEST(NoOrbit, IsAFailedPropagation) {
    const struct {
        const char* what;
        orbit_test::FileElements elements;
        bool orbit;
    } cases[] = {
        {"in orbit", orbit_test::kLowEarthOrbit, true},
        {"inside the earth", {8264.51782528, 3.0e-4, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 17.5}, false},
        {"no mean motion", {8264.51782528, 0.0, 51.6, 247.4, 0.0006703, 130.5, 325.0, 0.0}, false},
    };
    for (const auto& c : cases) {
        for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
            const ElementSet working = orbit_test::StartSatellite(c.elements);
            Vector position;
            Vector velocity;
            const std::int32_t ms = PropagateSinceEpoch(10.0, working, position, velocity, Start::fresh, family);
            EXPECT_EQ(ms != kNoPropagation, c.orbit) << c.what;
            EXPECT_EQ(IsOrbitState(position, velocity), c.orbit) << c.what;
        }
    }
}

}  // namespace
}  // namespace lumok

namespace lumok {
namespace {

// Both components equal, or both not a number.
void ExpectSameComponents(const Vector& a, const Vector& b, const char* what) {
    for (const auto& [x, y] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}, std::pair{a.w, b.w}}) {
        if (std::isnan(x)) {
            EXPECT_TRUE(std::isnan(y)) << what;
        } else {
            EXPECT_EQ(x, y) << what;
        }
    }
}

// The forms without the clock give the timed forms' outputs to the bit and their verdict: for a
// set in orbit of each kind and family, a decayed set, an index outside the table, a family that is
// none and times that are refused.
TEST_F(FrontEnd, TheUntimedFormsGiveTheTimedResults) {
    catalogue.entries[2] =
        MakeElementSet({8264.51782528, 3.0e-4, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 17.5});
    catalogue.count = 3;
    const struct {
        const char* what;
        std::int32_t index;
        double days;
        ModelFamily family;
    } cases[] = {
        {"near-earth SGP4", 0, 0.3, ModelFamily::sgp4},   {"deep-space SDP4", 1, 0.3, ModelFamily::sgp4},
        {"near-earth SGP8", 0, 0.3, ModelFamily::sgp8},   {"deep-space SDP8", 1, 0.3, ModelFamily::sgp8},
        {"inside the earth", 2, 0.01, ModelFamily::sgp4}, {"outside the table", kMaxSatellites, 0.0, ModelFamily::sgp4},
        {"no family", 0, 0.0, static_cast<ModelFamily>(2)}, {"too far", 0, 1e7, ModelFamily::sgp4},
        {"not a number", 0, std::nan(""), ModelFamily::sgp8},
    };
    for (const auto& c : cases) {
        Vector timedPosition;
        Vector timedVelocity;
        Vector position;
        Vector velocity;
        ElementSet timedWorking;
        ElementSet working;
        const JulianDate jd = epoch + c.days;
        const bool timed = PropagateTimed(jd, timedWorking, c.index, timedPosition, timedVelocity, Start::fresh,
                                          c.family) != kNoPropagation;
        EXPECT_EQ(PropagateUntimed(jd, working, c.index, position, velocity, Start::fresh, c.family), timed) << c.what;
        ExpectSameComponents(position, timedPosition, c.what);
        ExpectSameComponents(velocity, timedVelocity, c.what);

        // A continued call a minute later, by the time since the epoch.
        const double tsince = c.days * kXmnpda + 1.0;
        const bool timedLater = PropagateSinceEpoch(tsince, timedWorking, timedPosition, timedVelocity,
                                                    Start::continued, c.family) != kNoPropagation;
        EXPECT_EQ(PropagateSinceEpochUntimed(tsince, working, position, velocity, Start::continued, c.family),
                  timedLater)
            << c.what;
        ExpectSameComponents(position, timedPosition, c.what);
        ExpectSameComponents(velocity, timedVelocity, c.what);
    }
}

}  // namespace
}  // namespace lumok
