// The earth-centred view's scene: the wire model, the projection and the tick's update.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/views/earth_centred_scene.h"
#include "app/views/scene_projection.h"
#include "app/views/view_transformation.h"
#include "app_test_tracking_support.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "elements_test_support.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

constexpr double kDegree = 0.0174532925199433;
constexpr double kSceneAu = 149597870.7 * kSceneUnitsPerKm;

double Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double AngleBetween(const Vector& u, const Vector& v) {
    const double c = (u.x * v.x + u.y * v.y + u.z * v.z) / (Length(u) * Length(v));
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
}

JulianDate Date(int year, int month, int day, int hour, int minute) {
    return JulianDateFromCalendar(year, month, day, hour, minute, 0);
}

// A scene of its own, on the heap for its size, for every test.
class SceneTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        BuildEarthModel(scene_);
    }

    // The tick's update at the view's scale.
    void Update(double scale = 1.0) { UpdateEarthCentredScene(scene_, scale, session_, satellites_); }

    StartedSatellites satellites_;

    std::unique_ptr<EarthCentredScene> storage_ = std::make_unique<EarthCentredScene>();
    EarthCentredScene& scene_ = *storage_;
};

TEST_F(SceneTest, TheEarthModelsPointsLieOnTheGlobeWithGreenwichRedInBothHemispheres) {
    const EarthCentredScene& scene = scene_;
    // Per hemisphere 4 parallels of 36 points (the equator once), the pole, 10 meridians of 29
    // points (the equator's once).
    EXPECT_EQ(scene.earthPointCount, 1 + (144 + 1 + 290) + (108 + 1 + 280));
    int red = 0;
    int south = 0;
    for (int i = kObserverSlot + 1; i < scene.earthPointCount; ++i) {
        const Vector& p = scene.earthModel[static_cast<std::size_t>(i)];
        EXPECT_NEAR(Length(p), kSceneEarthRadius, 1e-9) << i;
        EXPECT_EQ(p.w, p.x == 0.0 ? kGreenwichFlag : 0.0) << i;
        red += p.w == kGreenwichFlag ? 1 : 0;
        south += p.z < 0.0 ? 1 : 0;
    }
    // The meridian at model longitude 0 (29 + 28 points) and the parallels' points on it (4 + 3),
    // the poles included.
    EXPECT_EQ(red, 29 + 28 + 4 + 3 + 2);
    EXPECT_EQ(south, 108 + 1 + 280);
}

// The turn brings the model's red meridian onto Greenwich: at J2000.0 the Greenwich mean sidereal
// angle is 280.46061837 degrees (IAU 1982).
TEST_F(SceneTest, TheTurnedEarthPutsItsRedMeridianOnGreenwich) {
    session_.tracking.currentTime = 2451545.0;
    Update();
    const EarthCentredScene& scene = scene_;
    int checked = 0;
    for (int i = kObserverSlot + 1; i < scene.earthPointCount; ++i) {
        const Vector& p = scene.earthPoints[static_cast<std::size_t>(i)];
        if (p.w == kGreenwichFlag && std::fabs(p.z) < kSceneEarthRadius * 0.99) {
            double rightAscension = std::atan2(p.y, p.x) / kDegree;
            rightAscension += rightAscension < 0.0 ? 360.0 : 0.0;
            EXPECT_NEAR(rightAscension, 280.46061837, 0.01) << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
    // The default observer, 50.78 degrees north, just under the model's surface at that latitude.
    const Vector& o = scene.earthPoints[kObserverSlot];
    EXPECT_NEAR(Length(o), 63.67, 0.05);
    EXPECT_NEAR(std::asin(o.z / Length(o)) / kDegree, 50.59, 0.05);
}

// The sun from the earth's orbit: 0.98331 AU at the perihelion of 2024 January 3 and 1.01673 AU at the
// aphelion of July 5; declination +23.44 degrees at the solstice of 2024 June 20, 20:51 UT.
TEST_F(SceneTest, TheSunSitsOnTheEarthsOrbitInSceneUnits) {
    struct Case {
        JulianDate jd;
        double distanceAu;   // NaN: not checked
        double declination;  // degrees; NaN: not checked
    };
    const double unchecked = std::nan("");
    for (const Case c :
         {Case{Date(2024, 1, 3, 0, 39), 0.98331, unchecked}, Case{Date(2024, 7, 5, 5, 6), 1.01673, unchecked},
          Case{Date(2024, 6, 20, 20, 51), unchecked, 23.44}}) {
        session_.tracking.currentTime = c.jd;
        Update();
        const Vector& sun = scene_.bodies[kSunSlot];
        if (!std::isnan(c.distanceAu)) {
            EXPECT_NEAR(Length(sun) / kSceneAu, c.distanceAu, 0.0002) << c.jd;
        }
        if (!std::isnan(c.declination)) {
            EXPECT_NEAR(std::asin(sun.z / Length(sun)) / kDegree, c.declination, 0.05);
        }
    }
}

// The moon's orbit is 28 days in 360 steps, starting at the moon itself: with a sidereal month of
// 27.32 days it sweeps a little more than one turn.
TEST_F(SceneTest, TheMoonOrbitCoversTwentyEightDays) {
    session_.tracking.currentTime = Date(2026, 8, 28, 12, 0);
    Update();
    const EarthCentredScene& scene = scene_;
    const Vector& moon = scene.bodies[kMoonSlot];
    EXPECT_NEAR(Length(moon), (384403.0 + 6378.0) * kSceneUnitsPerKm, 30.0);
    EXPECT_DOUBLE_EQ(scene.moonOrbit[0].x, moon.x);
    double swept = 0.0;
    for (std::size_t j = 1; j < kOrbitPoints; ++j) {
        swept += AngleBetween(scene.moonOrbit[j - 1], scene.moonOrbit[j]) / kDegree;
    }
    EXPECT_NEAR(swept, 359.0 * 28.0 / 360.0 / 27.32166 * 360.0, 6.0);
}

class SceneSatellitesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const std::string text =
            Group("ISS (ZARYA)", kIssLine1, kIssLine2) +
            Group("NOT SELECTED", WithCatalogueNumber(kIssLine1, 100), WithCatalogueNumber(kIssLine2, 100)) +
            Group("ISS AGAIN", WithCatalogueNumber(kIssLine1, 200), WithCatalogueNumber(kIssLine2, 200));
        ASSERT_EQ(LoadElementText(session_.catalogue, text), 3);
        std::ranges::fill(session_.catalogue.selected, 0);
        session_.catalogue.selected[0] = 1;
        session_.catalogue.selected[2] = 1;
        session_.tracking.currentSatellite = 0;
        session_.tracking.currentTime = 2454732.0;  // a day after the ISS set's epoch
    }
};

TEST_F(SceneSatellitesTest, SelectedSatellitesAndTheCurrentOrbitAreRefreshedWhileZoomedIn) {
    Update();
    const EarthCentredScene& scene = scene_;
    const Vector& iss = scene.bodies[kFirstSatelliteSlot + 0];
    // The ISS of 2008 about 350 km up.
    EXPECT_NEAR(Length(iss), 67.3, 0.6);
    EXPECT_EQ(Length(scene.bodies[kFirstSatelliteSlot + 1]), 0.0);
    EXPECT_GT(Length(scene.bodies[kFirstSatelliteSlot + 2]), kSceneEarthRadius);
    // One revolution in 360 steps: point 359 is one step short of closing the orbit.
    EXPECT_DOUBLE_EQ(scene.satelliteOrbit[0].x, iss.x);
    EXPECT_NEAR(AngleBetween(scene.satelliteOrbit[0], scene.satelliteOrbit[kOrbitPoints - 1]) / kDegree, 1.0, 0.1);
    for (std::size_t j = 1; j < kOrbitPoints; ++j) {
        EXPECT_NEAR(AngleBetween(scene.satelliteOrbit[j - 1], scene.satelliteOrbit[j]) / kDegree, 1.0, 0.05) << j;
    }
}

// A set that has decayed by the scene's instant leaves its slot and the orbit without a point to draw.
TEST_F(SceneSatellitesTest, ADecayedSatelliteHasNoPointInTheScene) {
    ASSERT_EQ(LoadElementText(session_.catalogue, Group("DECAYED", kSgpTestLine1, kSgpTestLine2)), 1);
    std::ranges::fill(session_.catalogue.selected, 0);
    session_.catalogue.selected[0] = 1;
    session_.tracking.currentSatellite = 0;
    session_.tracking.currentTime = 2461281.0;
    Update();
    EXPECT_FALSE(IsFinite(scene_.bodies[kFirstSatelliteSlot]));
    for (const Vector& p : scene_.satelliteOrbit) {
        EXPECT_FALSE(IsFinite(p));
    }
}

TEST_F(SceneSatellitesTest, ZoomedOutThePlanetsAndTheirOrbitsReplaceTheSatellites) {
    session_.settings.showPlanets = true;
    Update();
    const Vector before = scene_.bodies[kFirstSatelliteSlot];
    session_.tracking.currentTime += 0.01;
    Update(0.0009);
    const EarthCentredScene& scene = scene_;
    // The satellites keep the positions last computed.
    EXPECT_DOUBLE_EQ(scene.bodies[kFirstSatelliteSlot].x, before.x);
    // Jupiter (body 4): perihelion 4.95 AU, aphelion 5.46 AU; from the earth 3.95 to 6.46 AU.
    const Vector& jupiter = scene.planets[4];
    EXPECT_GT(Length(jupiter) / kSceneAu, 3.9);
    EXPECT_LT(Length(jupiter) / kSceneAu, 6.5);
    for (const Vector& p : scene.planetOrbitTable[4]) {
        EXPECT_GT(Length(p) * kSceneUnitsPerKm / kSceneAu, 4.94);
        EXPECT_LT(Length(p) * kSceneUnitsPerKm / kSceneAu, 5.47);
    }
    // Seen from the earth, the earth's own orbit table runs through the earth's centre's opposite:
    // its points lie within 2.02 AU.
    for (const Vector& p : scene.planetOrbits[0]) {
        EXPECT_LT(Length(p) / kSceneAu, 2.04);
    }
}

TEST_F(SceneSatellitesTest, ThePlanetOrbitTableIsFilledOnceAndKept) {
    Update();
    EXPECT_FALSE(scene_.planetOrbitTableFilled) << "filled only when the planets are on";
    session_.settings.showPlanets = true;
    Update();
    ASSERT_TRUE(scene_.planetOrbitTableFilled);
    const auto table = scene_.planetOrbitTable;
    session_.tracking.currentTime += 100.0;
    Update();
    for (std::size_t body = 0; body < table.size(); ++body) {
        for (std::size_t j = 0; j < kOrbitPoints; ++j) {
            EXPECT_EQ(scene_.planetOrbitTable[body][j].x, table[body][j].x);
        }
    }
}

// At scale 1.0 the earth's disc has a radius of 63 pixels and a satellite 7000 km from the centre
// lies 70 pixels from the centre; behind the earth within the disc it is hidden, outside it is not.
TEST(ProjectScenePoint, ScalesRotatesAndHidesBehindTheEarth) {
    TransformationMatrix m = kIdentityTransformation;
    EXPECT_EQ(static_cast<int>(EarthDiscRadius(m)), 63);
    const ProjectedPoint east = ProjectScenePoint(m, {70.0, 0.0, 0.0, 0.0});
    Pixel pixel;
    ASSERT_TRUE(ScenePixel(east, {480, 640}, pixel));
    EXPECT_EQ(pixel.x, 240 + 70);
    EXPECT_EQ(pixel.y, 320);
    // Scene y points up the screen, scene z at the viewer.
    const ProjectedPoint up = ProjectScenePoint(m, {0.0, 50.0, 0.0, 0.0});
    ASSERT_TRUE(ScenePixel(up, {480, 640}, pixel));
    EXPECT_EQ(pixel.y, 320 - 50);
    const double disc = EarthDiscRadius(m);
    EXPECT_TRUE(HiddenByEarth(ProjectScenePoint(m, {10.0, 10.0, -70.0, 0.0}), disc));
    EXPECT_FALSE(HiddenByEarth(ProjectScenePoint(m, {10.0, 10.0, 70.0, 0.0}), disc));
    EXPECT_FALSE(HiddenByEarth(ProjectScenePoint(m, {70.0, 0.0, -1.0, 0.0}), disc));
    m[kViewScaleElement] = 2.0;
    EXPECT_EQ(ProjectScenePoint(m, {70.0, 0.0, 0.0, 0.0}).a, 140.0);
    EXPECT_EQ(ProjectScenePoint(m, {70.0, 0.0, 0.0, 0.0}, SceneScaling::unscaled).a, 70.0);
}

TEST(ProjectScenePoint, GivesNoPixelForNonFiniteOrFarPoints) {
    TransformationMatrix m = kIdentityTransformation;
    Pixel pixel{7, 8};
    const double nan = std::nan("");
    EXPECT_FALSE(ScenePixel(ProjectScenePoint(m, {nan, 0.0, 0.0, 0.0}), {480, 640}, pixel));
    EXPECT_FALSE(ScenePixel(ProjectScenePoint(m, {0.0, INFINITY, 0.0, 0.0}), {480, 640}, pixel));
    // The sun at the largest zoom lies some 1.5e10 pixels away.
    m[kViewScaleElement] = kMaximumViewScale;
    EXPECT_FALSE(ScenePixel(ProjectScenePoint(m, {1.5e6, 0.0, 0.0, 0.0}), {480, 640}, pixel));
    EXPECT_EQ(pixel.x, 7);
    EXPECT_EQ(pixel.y, 8);
}

}  // namespace
}  // namespace lumok::test
