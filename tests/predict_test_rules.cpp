#include <cmath>

#include <gtest/gtest.h>

#include "elements/element_set.h"
#include "orbit/angles.h"
#include "predict/element_set_tests.h"
#include "predict/step_status.h"
#include "sky/observer.h"

namespace lumok {
namespace {

constexpr double kEarth = 6378.135;  // km

// Revolutions per day of a circular orbit at this height, by the semi-major axis that the
// pass test uses (331.25 km times the period in minutes to the 2/3).
double MeanMotion(double heightKm) { return 1440.0 / std::pow((kEarth + heightKm) / 331.25, 1.5); }

ElementSet Orbit(double inclination, double heightKm, double eccentricity = 0.0) {
    ElementSet set;
    set.xincl = inclination;
    set.eo = eccentricity;
    set.xno = MeanMotion(heightKm);
    return set;
}

GeodeticPoint At(double latitudeDegrees) { return {latitudeDegrees * kDegreesToRadians, 0.0, 0.0, 0.0}; }

TEST(IsGeostationary, WithinNineHundredThousandthsOfARevolution) {
    for (const double n : {1.0027, 1.0027 + 8e-5, 1.0027 - 8e-5}) {
        ElementSet set;
        set.xno = n;
        EXPECT_TRUE(IsGeostationary(set)) << n;
    }
    for (const double n : {1.0027 + 1e-4, 1.0027 - 1e-4, 2.0, 15.5, 0.0}) {
        ElementSet set;
        set.xno = n;
        EXPECT_FALSE(IsGeostationary(set)) << n;
    }
}

struct PassCase {
    const char* what;
    ElementSet set;
    double latitude;  // degrees
    bool possible;
};

TEST(PassPossible, HorizonAngleAtApogeePlusInclination) {
    // At 400 km the horizon lies acos(6378.135 / 6778.135) = 19.8 degrees away.
    const PassCase cases[] = {
        {"51.6 degrees at 400 km from 60 N", Orbit(51.6, 400.0), 60.0, true},
        {"5 degrees at 400 km from 60 N", Orbit(5.0, 400.0), 60.0, false},
        {"5 degrees at 400 km from 60 S", Orbit(5.0, 400.0), -60.0, false},
        {"5 degrees at 400 km from 24 S", Orbit(5.0, 400.0), -24.0, true},
        // Retrograde: 98 degrees counts as 82, 120 as 60.
        {"98 degrees at 30 km from 88 N", Orbit(98.0, 30.0), 88.0, false},
        {"82 degrees at 30 km from 87 N", Orbit(82.0, 30.0), 87.0, true},
        {"120 degrees at 400 km from 85 N", Orbit(120.0, 400.0), 85.0, false},
        {"120 degrees at 400 km from 75 N", Orbit(120.0, 400.0), 75.0, true},
        // The apogee counts: a 12-hour orbit of eccentricity 0.7 sees the poles.
        {"Molniya from 85 N",
         [] {
             ElementSet set;
             set.xincl = 63.4;
             set.eo = 0.7;
             set.xno = 2.0;
             return set;
         }(),
         85.0, true},
        {"geostationary from 70 N",
         [] {
             ElementSet set;
             set.xno = 1.0027;
             return set;
         }(),
         70.0, true},
        {"geostationary from 85 N",
         [] {
             ElementSet set;
             set.xno = 1.0027;
             return set;
         }(),
         85.0, false},
    };
    for (const PassCase& c : cases) {
        EXPECT_EQ(PassPossible(c.set, At(c.latitude)), c.possible) << c.what;
    }
}

TEST(PassPossible, NoMeanMotionOrAnApogeeBelowTheGround) {
    ElementSet still = Orbit(51.6, 400.0);
    still.xno = 0.0;
    EXPECT_FALSE(PassPossible(still, At(0.0)));
    // 30 revolutions a day would need an orbit inside the earth.
    ElementSet buried = Orbit(51.6, 400.0);
    buried.xno = 30.0;
    EXPECT_FALSE(PassPossible(buried, At(0.0)));
}

TEST(StepStatus, CodesAndTexts) {
    EXPECT_EQ(static_cast<int>(StepStatus::Invisible), 0);
    EXPECT_EQ(static_cast<int>(StepStatus::Eclipsed), 2);
    EXPECT_EQ(static_cast<int>(StepStatus::InSun), 3);
    EXPECT_EQ(static_cast<int>(StepStatus::Visible), 4);
    EXPECT_EQ(static_cast<int>(StepStatus::Flare), 5);
    EXPECT_EQ(StepStatusText(StepStatus::Eclipsed), "Eclipsed");
    EXPECT_EQ(StepStatusText(StepStatus::InSun), "In sun");
    EXPECT_EQ(StepStatusText(StepStatus::Visible), "Visible");
    EXPECT_EQ(StepStatusText(StepStatus::Flare), "Flare");
    EXPECT_EQ(StepStatusText(StepStatus::Invisible), "");
}

}  // namespace
}  // namespace lumok
