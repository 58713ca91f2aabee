#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "sky/map_pixel.h"
#include "sky/sky_plot_projection.h"

namespace lumok {
namespace {

constexpr double kDeg = kPi / 180.0;

GeodeticPoint Point(double latitudeDeg, double longitudeDeg) {
    GeodeticPoint p;
    p.latitude = latitudeDeg * kDeg;
    p.longitude = longitudeDeg * kDeg;
    return p;
}

TEST(MapPixel, QuarterTurnedMap) {
    Pixel pixel;
    GeodeticPoint origin = Point(0.0, 0.0);
    MapPixel(origin, pixel, 480, 640);
    EXPECT_EQ(pixel.x, 240);
    EXPECT_EQ(pixel.y, 320);
    GeodeticPoint north = Point(90.0, 0.0);
    MapPixel(north, pixel, 480, 640);
    EXPECT_EQ(pixel.x, 480);
    GeodeticPoint south = Point(-45.0, 0.0);
    MapPixel(south, pixel, 480, 640);
    EXPECT_EQ(pixel.x, 120);
    // 270 degrees east is 90 west: a quarter of the height, and the point itself is changed.
    GeodeticPoint west = Point(0.0, 270.0);
    MapPixel(west, pixel, 480, 640);
    EXPECT_EQ(pixel.y, 160);
    EXPECT_NEAR(west.longitude, -90.0 * kDeg, 1e-15);
    GeodeticPoint east = Point(10.0, 179.0);
    MapPixel(east, pixel, 240, 320);
    EXPECT_EQ(pixel.x, 133);  // trunc(120 + 13.33)
    EXPECT_EQ(pixel.y, 319);  // trunc(160 + 159.1)
    EXPECT_NEAR(east.longitude, 179.0 * kDeg, 1e-15);
}

// A point that is not finite, or so far out that its pixel is no 32-bit integer, has no pixel.
TEST(MapPixel, RefusesAPointWithoutAPixel) {
    const double nan = std::nan("");
    const double huge = 1e10;
    for (const GeodeticPoint& refused : {Point(nan, 0.0), Point(0.0, nan), Point(huge, 0.0), Point(0.0, -huge),
                                         Point(std::numeric_limits<double>::infinity(), 0.0)}) {
        GeodeticPoint point = refused;
        Pixel pixel{-7, -7};
        EXPECT_FALSE(MapPixel(point, pixel, 480, 640)) << point.latitude << " " << point.longitude;
        EXPECT_EQ(pixel.x, -7);
        EXPECT_EQ(pixel.y, -7);
    }
    GeodeticPoint origin = Point(0.0, 0.0);
    Pixel pixel;
    EXPECT_TRUE(MapPixel(origin, pixel, 480, 640));
}

LookAngles Look(double azimuthDeg, double elevationDeg) {
    LookAngles look;
    look.azimuth = azimuthDeg * kDeg;
    look.elevation = elevationDeg * kDeg;
    return look;
}

TEST(ProjectToSkyPlot, CompassOfTheIdentityView) {
    // North below the centre and east to its left; swapped, north above.
    struct Case {
        double azimuth;
        std::int32_t swap;
        int x;
        int y;
    };
    const Case cases[] = {
        {0.0, 0, 195, 390}, {90.0, 0, 0, 195}, {180.0, 0, 195, 0},   {270.0, 0, 390, 195},
        {0.0, 1, 195, 0},   {90.0, 1, 0, 195}, {180.0, 1, 195, 390},
    };
    for (const Case& c : cases) {
        Pixel pixel{-1, -1};
        ProjectToSkyPlot(kIdentityTransformation, Look(c.azimuth, 0.0), pixel, 195, 195, NorthSouthSwitch(c.swap));
        EXPECT_EQ(pixel.x, c.x) << c.azimuth << " " << c.swap;
        EXPECT_EQ(pixel.y, c.y) << c.azimuth << " " << c.swap;
    }
    Pixel zenithward;
    ProjectToSkyPlot(kIdentityTransformation, Look(0.0, 45.0), zenithward, 195, 195, NorthSouth::asStored);
    EXPECT_EQ(zenithward.x, 195);
    EXPECT_EQ(zenithward.y, 195 + 97);
}

TEST(ProjectToSkyPlot, OnlyFromTheHorizonToJustBelowTheZenith) {
    for (double elevation : {-0.1, kHalfPi, 2.0}) {
        Pixel pixel{-7, -7};
        LookAngles look;
        look.elevation = elevation;
        ProjectToSkyPlot(kIdentityTransformation, look, pixel, 195, 195, NorthSouth::asStored);
        EXPECT_EQ(pixel.x, -7);
        EXPECT_EQ(pixel.y, -7);
    }
    Pixel pixel{-7, -7};
    LookAngles nan;
    nan.elevation = std::nan("");
    ProjectToSkyPlot(kIdentityTransformation, nan, pixel, 195, 195, NorthSouth::asStored);
    EXPECT_EQ(pixel.x, -7);
}

TEST(ProjectToSkyPlot, RefusesWhatHasNoPixel) {
    Pixel pixel{-7, -7};
    EXPECT_FALSE(
        ProjectToSkyPlot(kIdentityTransformation, Look(std::nan(""), 10.0), pixel, 195, 195, NorthSouth::asStored));
    TransformationMatrix huge = kIdentityTransformation;
    huge[0] = 1e10;
    EXPECT_FALSE(ProjectToSkyPlot(huge, Look(90.0, 10.0), pixel, 195, 195, NorthSouth::asStored));
    TransformationMatrix notFinite = kIdentityTransformation;
    notFinite[5] = std::nan("");
    EXPECT_FALSE(ProjectToSkyPlot(notFinite, Look(0.0, 10.0), pixel, 195, 195, NorthSouth::asStored));
    EXPECT_EQ(pixel.x, -7);
    EXPECT_EQ(pixel.y, -7);
    EXPECT_TRUE(ProjectToSkyPlot(kIdentityTransformation, Look(0.0, 10.0), pixel, 195, 195, NorthSouth::asStored));
}

TEST(ProjectToSkyPlot, TurnsWithTheViewTransformation) {
    // The compass rotation of the views: rows (-cos a, -sin a) and (sin a, -cos a). A half turn
    // (a = 0) puts north above and east to the right.
    TransformationMatrix m = kIdentityTransformation;
    m[0] = -1.0;
    m[1] = 0.0;
    m[4] = 0.0;
    m[5] = -1.0;
    Pixel north;
    ProjectToSkyPlot(m, Look(0.0, 0.0), north, 200, 250, NorthSouth::asStored);
    EXPECT_EQ(north.x, 200);
    EXPECT_EQ(north.y, 50);
    Pixel east;
    ProjectToSkyPlot(m, Look(90.0, 0.0), east, 200, 250, NorthSouth::asStored);
    EXPECT_EQ(east.x, 400);
    EXPECT_EQ(east.y, 250);
}

}  // namespace
}  // namespace lumok
