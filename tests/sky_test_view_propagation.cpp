#include <cmath>

#include <gtest/gtest.h>

#include "elements/element_parser.h"
#include "elements/element_set.h"
#include "elements/empty_entry.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "sky/geodetic.h"
#include "sky/map_pixel.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"
#include "sky/view_propagation.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr double kDeg = kPi / 180.0;

// Spacetrack Report No. 3, p. 80: SGP4 for the near-earth test set 88888 (km, km/s).
constexpr double kEpoch = 80275.98708465;
struct ReportRow {
    double tsince;
    Vector position;
    Vector velocity;
};
constexpr ReportRow kAtEpoch{
    0.0, {2328.97048951, -5995.22076416, 1719.97067261, 0.0}, {2.91207230, -0.98341546, -7.09081703, 0.0}};
constexpr ReportRow kAt360{
    360.0, {2456.10705566, -6071.93853760, 1222.89727783, 0.0}, {2.67938992, -0.44829041, -7.22879231, 0.0}};

// Loads the test set into catalogue entry 0.
class ViewPropagation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ParseElementSet(catalogue_, "REPORT CASE 88888",
                                    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    8",
                                    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  105", 0));
    }

    static JulianDate At(double tsince) { return EpochToJulianDate(kEpoch) + tsince / 1440.0; }

    Propagator Satellite(ModelFamily family = ModelFamily::sgp4) const { return {catalogue_.entries[0], family}; }

    SatelliteCatalogue catalogue_;
    Observer observer_ = DefaultObserver();
};

void ExpectNear(const Vector& actual, const Vector& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ViewPropagation, GroundGivesTheReportPositionAndItsSubPoint) {
    GeodeticPoint point;
    Vector velocity;
    Vector position;
    Pixel pixel{-1, -1};
    for (const ReportRow& row : {kAtEpoch, kAt360}) {
        ASSERT_TRUE(PropagateToGround(Satellite(), point, position, velocity, pixel, At(row.tsince), 480, 640));
        // The report prints single-precision results: a few metres.
        ExpectNear(position, row.position, 0.01);
        EXPECT_NEAR(position.w, std::sqrt(Dot(position, position)), 1e-9);
        // The velocity stays in earth radii per minute.
        Vector expected;
        ScalarMultiply(1.0 / 106.30225, row.velocity, expected);
        ExpectNear(velocity, expected, 1e-7);
        // Geodetic latitude lies within 0.2 degree of the geocentric one; the height is the
        // radius less the earth's, 6,357 to 6,378 km.
        EXPECT_NEAR(point.latitude, std::asin(position.z / position.w), 0.2 * kDeg);
        EXPECT_GT(position.w - point.altitude, 6356.0);
        EXPECT_LT(position.w - point.altitude, 6379.0);
        EXPECT_GE(point.longitude, -kPi);  // brought into (-pi, pi] by the map
        EXPECT_LE(point.longitude, kPi);
        EXPECT_EQ(pixel.x, static_cast<int>(240.0 + point.latitude * 480.0 / kPi));
        EXPECT_EQ(pixel.y, static_cast<int>(320.0 + point.longitude * 640.0 / kTwoPi));
    }
}

TEST_F(ViewPropagation, SkyRangeRateIsTheRateOfChangeOfRange) {
    // An observer 8 degrees south-west of the sub-satellite point sees it well up and moving.
    GeodeticPoint point;
    Vector velocity;
    Vector position;
    Pixel pixel;
    const JulianDate jd = At(360.0);
    PropagateToGround(Satellite(), point, position, velocity, pixel, jd, 480, 640);
    observer_.latitude = point.latitude - 8.0 * kDeg;
    observer_.longitude = point.longitude - 8.0 * kDeg;
    observer_.altitude = 0.5;
    LookAngles look;
    ASSERT_TRUE(PropagateToSky(Satellite(), observer_, look, position, pixel, jd, SkyPlotSettings{}));
    ExpectNear(position, kAt360.position, 0.01);
    ASSERT_GT(look.elevation, 0.0);
    LookAngles before;
    LookAngles after;
    const double dt = 0.5;  // s
    PropagateToSky(Satellite(), observer_, before, position, pixel, jd - dt / 86400.0, SkyPlotSettings{});
    PropagateToSky(Satellite(), observer_, after, position, pixel, jd + dt / 86400.0, SkyPlotSettings{});
    EXPECT_GT(std::fabs(look.rangeRate), 1.0);
    EXPECT_NEAR(look.rangeRate, (after.range - before.range) / (2.0 * dt), 1e-3);
}

TEST_F(ViewPropagation, SkyPlotsASatelliteOverheadNearTheCentre) {
    // Stand 0.1 degree (11 km) south of the sub-satellite point: the satellite is near the zenith,
    // near the plot's centre (exactly overhead the plot would leave it out).
    GeodeticPoint point;
    Vector velocity;
    Vector position;
    Pixel mapPixel;
    const JulianDate jd = At(720.0);
    PropagateToGround(Satellite(), point, position, velocity, mapPixel, jd, 480, 640);
    observer_.latitude = point.latitude - 0.1 * kDeg;
    observer_.longitude = point.longitude;
    observer_.altitude = 0.0;
    LookAngles look;
    Pixel pixel{-1, -1};
    SkyPlotSettings settings;
    settings.radius = 195;
    ASSERT_TRUE(PropagateToSky(Satellite(), observer_, look, position, pixel, jd, settings));
    EXPECT_NEAR(look.elevation, kHalfPi, 3.0 * kDeg);  // about 280 km up
    EXPECT_NEAR(look.azimuth, 0.0, 1.0 * kDeg);        // due north
    EXPECT_NEAR(look.range, point.altitude, 0.5);
    EXPECT_EQ(pixel.x, 195);
    EXPECT_GT(pixel.y, 195);  // north lies below the centre
    EXPECT_LT(pixel.y, 195 + 8);
    EXPECT_NEAR(ObserverFrameAt(jd, observer_).theta, FMod2Pi(point.theta), 1e-9);
    // From the antipode the satellite is far below the horizon: no pixel, no azimuth.
    observer_.latitude = -point.latitude;
    observer_.longitude = point.longitude + kPi;
    Pixel hidden{-1, -1};
    EXPECT_TRUE(PropagateToSky(Satellite(), observer_, look, position, hidden, jd, settings));
    EXPECT_LT(look.elevation, -1.0);
    EXPECT_EQ(look.azimuth, 0.0);
    EXPECT_EQ(hidden.x, -1);
    EXPECT_EQ(hidden.y, -1);
}

TEST_F(ViewPropagation, NothingWrittenWhenNothingCanBePropagated) {
    GeodeticPoint point;
    point.latitude = 1.0;
    Vector velocity;
    Vector position;
    Pixel pixel{-1, -1};
    const Propagator noModel(catalogue_.entries[0], static_cast<ModelFamily>(7));
    EXPECT_FALSE(PropagateToGround(noModel, point, position, velocity, pixel, At(0.0), 480, 640));
    EXPECT_EQ(point.latitude, 1.0);
    EXPECT_EQ(pixel.x, -1);
    LookAngles look;
    EXPECT_FALSE(PropagateToSky(noModel, observer_, look, position, pixel, At(0.0), SkyPlotSettings{}));
    EXPECT_TRUE(std::isnan(look.elevation));
    EXPECT_EQ(pixel.x, -1);
}

// The built-in empty entry (mean motion 0) propagates to NaN in both families: nothing to draw.
TEST_F(ViewPropagation, TheEmptyEntryHasNoPlace) {
    InstallEmptyEntry(catalogue_);
    for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
        GeodeticPoint point;
        Vector position;
        Vector velocity;
        Pixel pixel{-1, -1};
        EXPECT_FALSE(PropagateToGround(Satellite(family), point, position, velocity, pixel, At(0.0), 480, 640));
        EXPECT_EQ(pixel.x, -1);
        EXPECT_EQ(pixel.y, -1);
        LookAngles look;
        EXPECT_FALSE(PropagateToSky(Satellite(family), observer_, look, position, pixel, At(0.0), SkyPlotSettings{}));
        EXPECT_EQ(pixel.x, -1);
    }
}

}  // namespace
}  // namespace lumok
