// The plan of a real satellite's next pass: found by the pass search, its ends where the satellite crosses the
// horizon (or the minimum elevation), and made again only when it no longer holds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "elements/element_loader.h"
#include "elements_test_support.h"
#include "predict_test_support.h"
#include "radio/pass_plan.h"
#include "sky/observer_frame.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days

// A current ISS set and a geostationary satellite at 1 degree west.
const std::string kSets =
    test::Group("ISS (ZARYA)", "1 25544U 98067A   26239.53072227  .00008959  00000+0  16667-3 0  9999",
                "2 25544  51.6325 306.9725 0007720  89.1136 271.0737 15.49656235582817") +
    test::Group("INTELSAT 10-02", "1 28358U 04022A   26240.32500987 -.00000011  00000+0  00000+0 0  9993",
                "2 28358   0.0575 268.7159 0000220 283.5420 260.3047  1.00271815 81276");
constexpr std::int32_t kIss = 0;
constexpr std::int32_t kGeostationary = 1;
const JulianDate kFrom = JulianDateFromCalendar(2026, 8, 28, 0, 0, 0);

// Degrees, from a fresh start of SGP4 at each instant, without refraction.
double ElevationAt(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate jd, const Observer& site) {
    const Propagation p = test::Satellite(catalogue, index).At(jd);
    LookAngles look;
    ComputeLookAngles(ObserverFrameAt(jd, site), p.position, p.velocity, look, Azimuth::always, Refraction::none);
    return look.elevation * kRadiansToDegrees;
}

// The first whole second from `from` on at which the satellite stands at `degrees` or higher (rising), and the
// last one after it before it sinks below again.
struct Crossings {
    JulianDate rise = 0.0;
    JulianDate set = 0.0;
};

Crossings ScanPass(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate from, double degrees,
                   const Observer& site) {
    Crossings found;
    JulianDate t = from;
    while (ElevationAt(catalogue, index, t, site) < degrees) {
        t += kSecond;
    }
    found.rise = t;
    while (ElevationAt(catalogue, index, t + kSecond, site) >= degrees) {
        t += kSecond;
    }
    found.set = t;
    return found;
}

class PassPlanSearchTest : public test::PredictionTest {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadElementText(catalogue_, kSets), 2);
        Place(50.06, 19.94, 220.0);
    }

    static PassPlanRequest Request(std::int32_t index, double minimumElevation = 0.0) {
        return {.satellite = index, .pointing = {.minimumElevation = minimumElevation, .prepositionSeconds = 90.0}};
    }
};

TEST_F(PassPlanSearchTest, TheNextPassRunsFromItsRiseToItsSetWithThePrePositioningBefore) {
    for (const double minimum : {0.0, 10.0}) {
        const std::optional<PassPlan> plan = PlanNextPass(catalogue_, Request(kIss, minimum), kFrom, observer_);
        ASSERT_TRUE(plan.has_value()) << minimum;
        const Crossings scanned = ScanPass(catalogue_, kIss, kFrom, minimum, observer_);
        EXPECT_NEAR(plan->rise, scanned.rise, 1.0 * kSecond) << minimum;
        EXPECT_NEAR(plan->set, scanned.set, 1.0 * kSecond) << minimum;
        EXPECT_NEAR(plan->prepositionFrom, plan->rise - 90.0 * kSecond, 1e-3 * kSecond);
        EXPECT_GT(plan->culmination, plan->rise);
        EXPECT_LT(plan->culmination, plan->set);
        const double top = ElevationAt(catalogue_, kIss, plan->culmination, observer_);
        EXPECT_GE(top, ElevationAt(catalogue_, kIss, plan->culmination + 10.0 * kSecond, observer_));
        EXPECT_GE(top, ElevationAt(catalogue_, kIss, plan->culmination - 10.0 * kSecond, observer_));
    }
}

TEST_F(PassPlanSearchTest, APassUnderWayIsPlannedFromNow) {
    const std::optional<PassPlan> next = PlanNextPass(catalogue_, Request(kIss), kFrom, observer_);
    ASSERT_TRUE(next.has_value());
    const JulianDate during = next->culmination;
    const std::optional<PassPlan> plan = PlanNextPass(catalogue_, Request(kIss), during, observer_);
    ASSERT_TRUE(plan.has_value());
    EXPECT_NEAR(plan->rise, during, 1.0 * kSecond);
    EXPECT_NEAR(plan->set, next->set, 1.0 * kSecond);
}

TEST_F(PassPlanSearchTest, AGeostationarySatelliteIsPlannedAnHourAtATime) {
    const std::optional<PassPlan> plan = PlanNextPass(catalogue_, Request(kGeostationary), kFrom, observer_);
    ASSERT_TRUE(plan.has_value());
    EXPECT_NEAR(plan->rise, kFrom, 1e-3 * kSecond);
    EXPECT_NEAR(plan->set, kFrom + 3600.0 * kSecond, 1e-3 * kSecond);
    EXPECT_EQ(plan->rotator.kind, PlanKind::direct);
    EXPECT_NEAR(plan->start.elevation, ElevationAt(catalogue_, kGeostationary, kFrom, observer_), 0.01);
    // Too low for the minimum elevation: nothing to follow.
    EXPECT_FALSE(PlanNextPass(catalogue_, Request(kGeostationary, 60.0), kFrom, observer_).has_value());
}

TEST_F(PassPlanSearchTest, NothingForAPassNeverHighEnoughOrNoSatellite) {
    EXPECT_FALSE(PlanNextPass(catalogue_, Request(kIss, 89.9), kFrom, observer_).has_value());
    EXPECT_FALSE(PlanNextPass(catalogue_, Request(5), kFrom, observer_).has_value());
}

TEST_F(PassPlanSearchTest, ThePlannerKeepsAPlanWhileItHoldsAndMakesTheNextAfterTheSet) {
    PassPlanner planner;
    const std::optional<PassPlan> first = planner.PlanAt(catalogue_, Request(kIss), kFrom, observer_);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(planner.PlanAt(catalogue_, Request(kIss), first->culmination, observer_), first);
    const std::optional<PassPlan> second = planner.PlanAt(catalogue_, Request(kIss), first->set + kSecond, observer_);
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(second->rise, first->set);
    // Another minimum elevation, or a clock set back before the plan was made: planned again.
    const std::optional<PassPlan> higher =
        planner.PlanAt(catalogue_, Request(kIss, 10.0), first->set + kSecond, observer_);
    ASSERT_TRUE(higher.has_value());
    EXPECT_GT(higher->rise, second->rise);
    const std::optional<PassPlan> back = planner.PlanAt(catalogue_, Request(kIss, 10.0), kFrom, observer_);
    ASSERT_TRUE(back.has_value());
    EXPECT_LT(back->rise, higher->rise);
}

TEST(PlanText, NamesThePlanAndTheCrossingsLocalTime) {
    PassPlan plan;
    EXPECT_EQ(PlanText(plan, 0.0), "direct");
    plan.rotator.kind = PlanKind::overlap;
    EXPECT_EQ(PlanText(plan, 0.0), "overlap");
    plan.rotator.kind = PlanKind::flip;
    EXPECT_EQ(PlanText(plan, 0.0), "flip");
    plan.rotator.kind = PlanKind::crossing;
    plan.rotator.change = JulianDateFromCalendar(2026, 8, 28, 21, 4, 5);
    EXPECT_EQ(PlanText(plan, 0.0), "crosses the stop at 21:04:05");
    EXPECT_EQ(PlanText(plan, 2.0 / 24.0), "crosses the stop at 23:04:05");
}

}  // namespace
}  // namespace lumok
