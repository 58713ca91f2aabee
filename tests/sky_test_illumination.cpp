#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "sky/geodetic.h"
#include "sky/illumination.h"
#include "sky/magnitude_marker.h"
#include "sky/observer.h"
#include "sky/satellite_shape.h"
#include "sky/satellite_size.h"
#include "sky/satellite_size_table.h"
#include "sky/sun.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr double kEarth = 6378.135;    // km
constexpr double kSunR = 696000.0;     // km
constexpr double kAu = 149597870.691;  // km
constexpr double kSentinel = -123.0;

// --- Eclipse -------------------------------------------------------------------------------

struct EclipseCase {
    const char* what;
    Vector satellite;
    bool eclipsed;
};

TEST(SatelliteEclipsed, AgainstTheConeOfTheShadow) {
    const Vector sun{kAu, 0.0, 0.0, 0.0};
    const double r = 6778.135;  // 400 km up
    // Seen from r, the earth is asin(R / r) wide and the sun asin(696000 / ~1 AU); the shadow's
    // edge lies where the separation from the anti-sun point equals their difference.
    const double edge = std::asin(kEarth / r) - std::asin(kSunR / (kAu + r));
    const EclipseCase cases[] = {
        {"between the earth and the sun", {r, 0.0, 0.0, 0.0}, false},
        {"straight behind the earth", {-r, 0.0, 0.0, 0.0}, true},
        {"at right angles to the sun", {0.0, r, 0.0, 0.0}, false},
        {"just inside the edge", {-r * std::cos(edge - 1e-4), r * std::sin(edge - 1e-4), 0.0, 0.0}, true},
        {"just outside the edge", {-r * std::cos(edge + 1e-4), r * std::sin(edge + 1e-4), 0.0, 0.0}, false},
    };
    for (const EclipseCase& c : cases) {
        double depth = kSentinel;
        EXPECT_EQ(SatelliteEclipsed(c.satellite, sun, depth), c.eclipsed) << c.what;
        EXPECT_NE(depth, kSentinel) << c.what;
    }
}

TEST(SatelliteEclipsed, DepthBetweenAndBehind) {
    const Vector sun{kAu, 0.0, 0.0, 0.0};
    double depth = kSentinel;
    // Between: the separation is pi.
    ASSERT_FALSE(SatelliteEclipsed({7000.0, 0.0, 0.0, 0.0}, sun, depth));
    EXPECT_NEAR(depth, std::asin(kEarth / 7000.0) - std::asin(kSunR / (kAu - 7000.0)) - kPi, 1e-12);
    // Behind at 400 km: no separation, some 1.2 rad deep.
    ASSERT_TRUE(SatelliteEclipsed({-6778.135, 0.0, 0.0, 0.0}, sun, depth));
    EXPECT_NEAR(depth, std::asin(kEarth / 6778.135) - std::asin(kSunR / (kAu + 6778.135)), 1e-12);
    EXPECT_NEAR(depth, 1.2, 0.05);
}

TEST(SatelliteEclipsed, FarBeyondTheShadowLeavesTheDepth) {
    // Two million km behind the earth the sun looks larger than the earth (the umbra ends near
    // 1.38 million km).
    double depth = kSentinel;
    EXPECT_FALSE(SatelliteEclipsed({-2.0e6, 0.0, 0.0, 0.0}, {kAu, 0.0, 0.0, 0.0}, depth));
    EXPECT_EQ(depth, kSentinel);
}

// --- Magnitude formula -----------------------------------------------------------------------

TEST(VisualMagnitude, FiveLogDistanceOverFraction) {
    // The sunlit example: standard magnitude 4.0, 1000 km, full phase: 4.0 - 15.75 + 15.
    EXPECT_NEAR(VisualMagnitude(4.0, 1000.0, 1.0), 3.25, 1e-7);
    EXPECT_NEAR(VisualMagnitude(4.0, 2000.0, 0.5), 4.0 - 15.75 + 5.0 * std::log10(4000.0), 1e-7);
    EXPECT_EQ(VisualMagnitude(kNoMagnitude, 1000.0, 1.0), kNoMagnitude);
    EXPECT_EQ(VisualMagnitude(4.0, 1000.0, 0.0), kNoMagnitude);  // the unlit side: infinite
    EXPECT_EQ(VisualMagnitude(4.0, -5.0, 1.0), kNoMagnitude);    // no distance, no magnitude
}

// --- The size table ------------------------------------------------------------------------

TEST(SatelliteSizeTable, SortedUniqueAndShaped) {
    EXPECT_EQ(satelliteSizeTable.front()[0], 5.0);
    for (std::size_t i = 0; i < satelliteSizeTable.size(); ++i) {
        const SatelliteSizeRow& row = satelliteSizeTable[i];
        if (i > 0) {
            ASSERT_LT(satelliteSizeTable[i - 1][0], row[0]) << "row " << i;
        }
        EXPECT_GT(row[1], 0.0) << row[0];  // a length, or the marker's 0.2
        EXPECT_FALSE(row[2] == 0.0 && row[3] != 0.0) << row[0];
        EXPECT_TRUE(row[4] == kNoMagnitude || (row[4] > -3.0 && row[4] < 12.0)) << row[0];
    }
}

struct MagnitudeCase {
    std::int32_t catnr;
    double fileMagnitude;  // qs.mag, full phase at 1000 km
};

TEST(StandardMagnitude, GivesTheFileMagnitudeAtFullPhaseAndThousandKilometres) {
    // Rows of McCants' qs.mag: Vanguard 1, Vanguard 2, HST, ISS, and the last row (99224).
    const MagnitudeCase cases[] = {{5, 9.5}, {11, 7.5}, {20580, 1.5}, {25544, -2.5}, {99224, 5.0}};
    for (const MagnitudeCase& c : cases) {
        const double standard = StandardMagnitude(c.catnr);
        EXPECT_NEAR(standard, c.fileMagnitude + 0.75, 1e-12) << c.catnr;
        EXPECT_NEAR(VisualMagnitude(standard, 1000.0, 1.0), c.fileMagnitude, 1e-7) << c.catnr;
    }
    // Sizes without a magnitude (Temisat), and numbers not in the file.
    for (const std::int32_t catnr : {22783, 1, 6, 99999, -5}) {
        EXPECT_EQ(StandardMagnitude(catnr), kNoMagnitude) << catnr;
    }
}

struct ShapeCase {
    std::int32_t catnr;
    ShapeKind kind;
    const char* text;
};

TEST(SatelliteShape, TheFourTexts) {
    // Sizes from qs.mag: Spot 3 a box, HST a cylinder, Vanguard 2 and Temisat spheres; the ISS
    // and 99224 have no sizes, 1 is not in the file.
    const ShapeCase cases[] = {
        {22823, ShapeKind::box, "l.=4.7m w.=1.8m d.=1.8m"},
        {20580, ShapeKind::cylinder, "Cylindrical shape l.=13.3m r.=4.3m"},
        {11, ShapeKind::sphere, "Spherical satellite r.=0.5m "},
        {22783, ShapeKind::sphere, "Spherical satellite r.=1.0m "},
        {25544, ShapeKind::unknown, "Shape not known. "},
        {99224, ShapeKind::unknown, "Shape not known. "},
        {1, ShapeKind::unknown, "Shape not known. "},
    };
    for (const ShapeCase& c : cases) {
        const ShapeDescription shape = SatelliteShape(c.catnr);
        EXPECT_EQ(shape.kind, c.kind) << c.catnr;
        EXPECT_EQ(ShapeText(shape), c.text) << c.catnr;
    }
    EXPECT_NE(FindSatelliteSize(99224), nullptr);
}

// --- SatelliteVisibility on a real element set ---------------------------------------------

class SatelliteVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadElementFile(catalogue_, "elements/sample.tle"));
        ASSERT_EQ(catalogue_.entries[0].catnr, 25544);
    }

    SatelliteCatalogue catalogue_;
    Observer observer_ = ObserverAt(50.0 * kDegreesToRadians, 20.0 * kDegreesToRadians, 0.2);
};

double Angle(const Vector& a, const Vector& b) { return std::acos(Dot(a, b) / std::sqrt(Dot(a, a) * Dot(b, b))); }

TEST_F(SatelliteVisibilityTest, SunlitAndEclipsedStepsOverADay) {
    const JulianDate start = JulianDateFromCalendar(2026, 8, 28, 0, 0, 0);
    int sunlit = 0;
    int shadowed = 0;
    for (int minute = 0; minute < 24 * 60; minute += 3) {
        const JulianDate jd = start + minute / 1440.0;
        const Propagator satellite(catalogue_.entries[0], ModelFamily::sgp4);
        ASSERT_EQ(satellite.WorkingSet().catnr, 25544);
        SatelliteVisibilityState state;
        state.illuminated = kSentinel;
        state.phaseAngle = kSentinel;
        const double m = SatelliteVisibility(jd, satellite, observer_, state);

        // The same position as a fresh propagation.
        const Vector position = Propagator(catalogue_.entries[0], ModelFamily::sgp4).At(jd).position;
        ASSERT_NEAR(state.position.x, position.x, 1e-9);
        ASSERT_NEAR(state.observerPosition.w, std::sqrt(Dot(state.observerPosition, state.observerPosition)), 1e-9);

        // A cylindrical shadow, away from its edge, decides the same.
        Vector sun;
        SunPosition(jd, sun);
        const double along = Dot(position, sun) / sun.w;
        const double across = std::sqrt(Dot(position, position) - along * along);
        if (std::fabs(across - kEarth) < 200.0) {
            continue;
        }
        const bool inShadow = along < 0.0 && across < kEarth;
        ASSERT_EQ(state.eclipsed, inShadow) << minute;
        if (inShadow) {
            ++shadowed;
            EXPECT_EQ(m, kNoMagnitude);
            EXPECT_EQ(state.illuminated, kSentinel);
            EXPECT_EQ(state.phaseAngle, kSentinel);
            continue;
        }
        ++sunlit;
        Vector toSun{sun.x - position.x, sun.y - position.y, sun.z - position.z, 0.0};
        Vector toObserver{state.observerPosition.x - position.x, state.observerPosition.y - position.y,
                          state.observerPosition.z - position.z, 0.0};
        const double phase = Angle(toSun, toObserver);
        const double q = (1.0 + std::cos(phase)) / 2.0;
        EXPECT_NEAR(state.phaseAngle, phase * 180.0 / kPi, 1e-6);
        EXPECT_NEAR(state.illuminated, 100.0 * q, 1e-6);
        // The ISS's standard magnitude is qs.mag's -2.5 plus 0.75; the distance is the range.
        const Vector range{position.x - state.observerPosition.x, position.y - state.observerPosition.y,
                           position.z - state.observerPosition.z, 0.0};
        const double d = std::sqrt(Dot(range, range));
        EXPECT_NEAR(m, -1.75 - 15.75 + 5.0 * std::log10(d / q), 1e-6);
    }
    EXPECT_GT(sunlit, 100);
    EXPECT_GT(shadowed, 50);
}

// The standard rule: the magnitude at 1000 km and full phase, plus 5 log10 of the range over
// 1000 km, plus the phase term -5 log10 of the illuminated fraction. Near the horizon the range
// is several times the height, so the satellite looks several magnitudes fainter than overhead.
TEST_F(SatelliteVisibilityTest, FollowsTheRangeAtEveryElevation) {
    const JulianDate start = JulianDateFromCalendar(2026, 8, 28, 0, 0, 0);
    constexpr double kIssAtThousandKm = -2.5;  // qs.mag
    double lowest = 90.0;
    double highest = 0.0;
    int checked = 0;
    for (int second = 0; second < 2 * 86400; second += 20) {
        const JulianDate jd = start + second / 86400.0;
        SatelliteVisibilityState state;
        const double m =
            SatelliteVisibility(jd, Propagator(catalogue_.entries[0], ModelFamily::sgp4), observer_, state);
        const double elevation = state.look.elevation * 180.0 / kPi;
        if (elevation <= 0.0 || m == kNoMagnitude) {
            continue;
        }
        // The range of the look angles, worked out on their own from the observer's place.
        const double q = state.illuminated / 100.0;
        const double expected = kIssAtThousandKm + 5.0 * std::log10(state.look.range / 1000.0) - 5.0 * std::log10(q);
        ASSERT_NEAR(m, expected, 1e-6) << "elevation " << elevation;
        lowest = std::min(lowest, elevation);
        highest = std::max(highest, elevation);
        ++checked;
    }
    EXPECT_GT(checked, 50);
    EXPECT_LT(lowest, 5.0);
    EXPECT_GT(highest, 45.0);
}

TEST_F(SatelliteVisibilityTest, AFailedPropagationHasNoMagnitude) {
    SatelliteVisibilityState state;
    const Propagator noModel(catalogue_.entries[0], static_cast<ModelFamily>(7));
    EXPECT_EQ(SatelliteVisibility(2461281.0, noModel, observer_, state), kNoMagnitude);
    EXPECT_EQ(state.propagation, PropagationError::noSuchModel);
}

}  // namespace
}  // namespace lumok
