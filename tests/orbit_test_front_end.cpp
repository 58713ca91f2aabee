#include <cmath>

#include <gtest/gtest.h>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/deep_space.h"
#include "orbit/front_end.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit/sdp4.h"
#include "orbit/sdp8.h"
#include "orbit/sgp4.h"
#include "orbit/sgp8.h"
#include "orbit/simple_orbit.h"
#include "orbit/timed_propagation.h"
#include "orbit_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using orbit_test::ExpectSameState;
using orbit_test::FileElements;
using orbit_test::MakeElementSet;

TEST(PrepareElementSet, ConvertsFileUnitsToModelUnits) {
    ElementSet set =
        MakeElementSet({8264.51782528, -1.1606e-05, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 15.72125391});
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
    double period;  // minutes; 0 when only the decision is checked
};

// The threshold applies to the period from the recovered mean motion, not to 1440 / n.
// Periods to 0.001 min (the recovery gives 225.0990 and 224.9803 min).
TEST(PrepareElementSet, DecidesDeepSpaceFromTheRecoveredPeriod) {
    const PeriodCase cases[] = {
        {6.4, 0.0, 1, 225.099}, {6.4, 63.4, 0, 224.981}, {6.41, 0.0, 0, 0.0},
        {6.41, 30.0, 0, 0.0},   {6.41, 63.4, 0, 0.0},    {6.41, 90.0, 0, 0.0},
        {6.41, 140.0, 0, 0.0},  {1.0027, 0.05, 1, 0.0},  {16.05824518, 72.8435, 0, 0.0},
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
        catalogue_.entries = {MakeElementSet(orbit_test::kLowEarthOrbit), MakeElementSet(orbit_test::kMolniya)};
        catalogue_.selected = {1, 1};
        catalogue_.count = 2;
        epoch = EpochToJulianDate(orbit_test::kLowEarthOrbit.epoch);
    }

    SatelliteCatalogue catalogue_;
    JulianDate epoch = 0.0;
};

// A propagator keeps its own copy of the entry: continued calls go on with the satellite it was
// made for, whatever the catalogue holds by then.
TEST_F(FrontEnd, ContinuedCallsIgnoreTheCatalogue) {
    Propagator satellite(catalogue_.entries[0], ModelFamily::sgp4);
    ASSERT_TRUE(satellite.ContinueTo(epoch).Succeeded());
    EXPECT_EQ(satellite.WorkingSet().deep, 0);
    catalogue_.entries[0] = catalogue_.entries[1];
    const Propagation continued = satellite.ContinueTo(epoch + 0.1);
    ASSERT_TRUE(continued.Succeeded());
    EXPECT_EQ(satellite.WorkingSet().deep, 0);

    const Propagator restarted(MakeElementSet(orbit_test::kLowEarthOrbit), ModelFamily::sgp4);
    ExpectSameState(continued, restarted.At(epoch + 0.1), "continued");
}

// A start converts a fresh copy of the entry, whatever the propagator held before.
TEST_F(FrontEnd, AStartRebuildsTheWorkingSetFromTheCatalogue) {
    Propagator satellite(catalogue_.entries[1], ModelFamily::sgp4);
    const Propagation first = satellite.ContinueTo(epoch + 0.5);
    EXPECT_EQ(satellite.WorkingSet().deep, 1);
    satellite = Propagator(catalogue_.entries[0], ModelFamily::sgp4);
    satellite.ContinueTo(epoch + 0.5);
    satellite = Propagator(catalogue_.entries[1], ModelFamily::sgp4);
    ExpectSameState(satellite.ContinueTo(epoch + 0.5), first, "started again");
    EXPECT_NEAR(satellite.WorkingSet().xincl, 63.4 * kDegreesToRadians, 1e-15);
}

// The model itself started on a working set, its state in kilometres.
template <typename Model>
Propagation ModelState(const ElementSet& working, double tsince) {
    const Model model(working);
    Propagation state;
    if constexpr (requires(const Model& started) { started.StartingHistory(); }) {
        DeepSpaceHistory history = model.StartingHistory();
        model.Propagate(tsince, working, history, state.position, state.velocity);
    } else {
        model.Propagate(tsince, working, state.position, state.velocity);
    }
    ScaleState(state.position, state.velocity);
    return state;
}

// The family with the working set's deep-space flag selects the model the propagator runs.
TEST_F(FrontEnd, TheFamilyAndTheDeepSpaceFlagSelectTheModel) {
    EXPECT_EQ(ModelName(ModelFamily::sgp8, 0), "SGP8");
    EXPECT_EQ(ModelName(ModelFamily::sgp8, 1), "SDP8");
    const struct {
        const char* what;
        std::size_t index;
        ModelFamily family;
        Propagation (*model)(const ElementSet&, double);
    } cases[] = {
        {"SGP4", 0, ModelFamily::sgp4, ModelState<Sgp4>},
        {"SDP4", 1, ModelFamily::sgp4, ModelState<Sdp4>},
        {"SGP8", 0, ModelFamily::sgp8, ModelState<Sgp8>},
        {"SDP8", 1, ModelFamily::sgp8, ModelState<Sdp8>},
    };
    const double tsince = 0.5 * kXmnpda;
    for (const auto& c : cases) {
        const Propagator satellite(catalogue_.entries[c.index], c.family);
        ExpectSameState(satellite.At(MinutesSinceEpoch{tsince}), c.model(satellite.WorkingSet(), tsince), c.what);
    }
    for (const std::size_t index : {0U, 1U}) {
        const Propagation sgp8 = Propagator(catalogue_.entries[index], ModelFamily::sgp8).At(epoch + 0.5);
        const Propagation sgp4 = Propagator(catalogue_.entries[index], ModelFamily::sgp4).At(epoch + 0.5);
        ASSERT_TRUE(sgp8.Succeeded() && sgp4.Succeeded()) << index;
        // Two theories of the same orbit: kilometres apart, not the same numbers.
        EXPECT_NE(sgp8.position.x, sgp4.position.x);
        EXPECT_LT(orbit_test::Distance(sgp8.position, sgp4.position), 100.0);
    }
}

// A family value that the switch does not know (a damaged setting) falls back to nothing.
TEST_F(FrontEnd, AnUnknownFamilyGivesNoPosition) {
    const auto unknown = static_cast<ModelFamily>(2);
    EXPECT_EQ(ModelName(unknown, 0), "");
    const Propagation state = Propagator(catalogue_.entries[0], unknown).At(epoch);
    EXPECT_EQ(state.error, PropagationError::noSuchModel);
    EXPECT_TRUE(std::isnan(state.position.x));
    EXPECT_TRUE(std::isnan(state.position.w));
    EXPECT_TRUE(std::isnan(state.velocity.z));
}

// No caller can start an integration without end: beyond the longest time from the epoch (some
// 1900 years), and for a time that is not a number, the front end refuses before the model runs.
TEST_F(FrontEnd, ATimeTooFarFromTheEpochIsRefused) {
    for (const std::size_t index : {0U, 1U}) {
        for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
            Propagator satellite(catalogue_.entries[index], family);
            for (const double tsince :
                 {kLongestTimeSinceEpoch * 1.000001, -kLongestTimeSinceEpoch * 1.000001, std::nan(""), 1e300}) {
                const Propagation state = satellite.ContinueTo(MinutesSinceEpoch{tsince});
                EXPECT_EQ(state.error, PropagationError::timeOutOfRange) << tsince;
                EXPECT_TRUE(std::isnan(state.position.x));
                EXPECT_TRUE(std::isnan(state.velocity.x));
            }
            // As from the lumok-cli request "--jd 1e8" (some 270,000 years ahead).
            EXPECT_EQ(satellite.At(1e8).error, PropagationError::timeOutOfRange);
        }
    }
    // An epoch that names no year gives no time since it.
    ElementSet noYear = catalogue_.entries[0];
    noYear.epoch = -500000.0;
    EXPECT_EQ(Propagator(noYear, ModelFamily::sgp4).At(epoch).error, PropagationError::timeOutOfRange);
}

TEST_F(FrontEnd, OutputsHaveTheirMagnitudesAndAPlausibleOrbit) {
    const Propagator satellite(catalogue_.entries[0], ModelFamily::sgp4);
    const Propagation state = TimedAt(satellite, epoch + 1.0).propagation;
    ASSERT_TRUE(state.Succeeded());
    EXPECT_DOUBLE_EQ(state.position.w, std::sqrt(Dot(state.position, state.position)));
    EXPECT_DOUBLE_EQ(state.velocity.w, std::sqrt(Dot(state.velocity, state.velocity)));
    // About 340 km up, at about 7.7 km/s.
    EXPECT_GT(state.position.w, 6378.0 + 300.0);
    EXPECT_LT(state.position.w, 6378.0 + 420.0);
    EXPECT_NEAR(state.velocity.w, 7.7, 0.1);
}

// The timed form gives the untimed one's state to the bit and its verdict: for a set in orbit of
// each kind and family, a decayed set, a family that is none and times that are refused.
TEST_F(FrontEnd, TheTimedFormGivesTheUntimedResult) {
    catalogue_.entries.push_back(
        MakeElementSet({8264.51782528, 3.0e-4, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 17.5}));
    catalogue_.selected.push_back(1);
    catalogue_.count = 3;
    const struct {
        const char* what;
        std::size_t index;
        double days;
        ModelFamily family;
        PropagationError error;
    } cases[] = {
        {"near-earth SGP4", 0, 0.3, ModelFamily::sgp4, PropagationError::none},
        {"deep-space SDP4", 1, 0.3, ModelFamily::sgp4, PropagationError::none},
        {"near-earth SGP8", 0, 0.3, ModelFamily::sgp8, PropagationError::none},
        {"deep-space SDP8", 1, 0.3, ModelFamily::sgp8, PropagationError::none},
        {"inside the earth", 2, 0.01, ModelFamily::sgp4, PropagationError::noOrbit},
        {"no family", 0, 0.0, static_cast<ModelFamily>(2), PropagationError::noSuchModel},
        {"too far", 0, 1e7, ModelFamily::sgp4, PropagationError::timeOutOfRange},
        {"not a number", 0, std::nan(""), ModelFamily::sgp8, PropagationError::timeOutOfRange},
    };
    for (const auto& c : cases) {
        const Propagator satellite(catalogue_.entries[c.index], c.family);
        const JulianDate jd = epoch + c.days;
        const Propagation untimed = satellite.At(jd);
        EXPECT_EQ(untimed.error, c.error) << c.what;
        ExpectSameState(TimedAt(satellite, jd).propagation, untimed, c.what);
    }
}

// The simpler form follows the recovered perigee (220 km).
TEST(SimpleOrbit, FollowsThePerigee) {
    struct Case {
        double perigeeKm;
        SimpleOrbit form;
    };
    for (const Case c : {Case{195.0, SimpleOrbit::yes}, Case{245.0, SimpleOrbit::no}, Case{120.0, SimpleOrbit::yes},
                         Case{600.0, SimpleOrbit::no}}) {
        const double eccentricity = 0.001;
        const double a = (1.0 + c.perigeeKm / kXkmper) / (1.0 - eccentricity);
        const double revolutionsPerDay = kXke / std::pow(a, 1.5) * 1440.0 / (kTwoPi);
        const Propagator satellite =
            orbit_test::StartSatellite({.xincl = 51.6, .eo = eccentricity, .xno = revolutionsPerDay});
        EXPECT_EQ(satellite.Simple(), c.form) << c.perigeeKm << " km";
    }
}

// A state that no satellite in orbit can have is a failed propagation: inside the earth (a mean
// motion of 17.5 revolutions a day gives a semi-major axis of 6,260 km), or not finite (a mean
// motion of 0). A set in orbit propagates as before.
TEST(NoOrbit, IsAFailedPropagation) {
    const struct {
        const char* what;
        FileElements elements;
        bool orbit;
    } cases[] = {
        {"in orbit", orbit_test::kLowEarthOrbit, true},
        {"inside the earth", {8264.51782528, 3.0e-4, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 17.5}, false},
        {"no mean motion", {8264.51782528, 0.0, 51.6, 247.4, 0.0006703, 130.5, 325.0, 0.0}, false},
    };
    for (const auto& c : cases) {
        for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
            const Propagation state = Propagator(MakeElementSet(c.elements), family).At(MinutesSinceEpoch{10.0});
            EXPECT_EQ(state.error, c.orbit ? PropagationError::none : PropagationError::noOrbit) << c.what;
            EXPECT_EQ(IsOrbitState(state.position, state.velocity), c.orbit) << c.what;
        }
    }
}

}  // namespace
}  // namespace lumok
