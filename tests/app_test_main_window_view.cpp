// The view transformation that the sky and earth-centred views each turn and scale.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "app/views/view_transformation.h"
#include "sky/sky_plot_projection.h"

namespace lumok::test {
namespace {

constexpr double kDegree = 0.0174532925199433;

TEST(CompassRotation, TurnsTheSkyPlotSoThatTheCourseIsUp) {
    constexpr int kCentre = 200;
    ViewTransformation transformation;
    for (const double course : {0.0, 90.0, 180.0, 270.0, 33.0}) {
        SetCompassRotation(transformation, -course * kDegree);
        LookAngles ahead;
        ahead.azimuth = course * kDegree;
        ahead.elevation = 0.5;
        Pixel pixel;
        ProjectToSkyPlot(transformation.matrix, ahead, pixel, kCentre, kCentre, NorthSouth::asStored);
        EXPECT_NEAR(pixel.x, kCentre, 1) << course;
        EXPECT_LT(pixel.y, kCentre - 50) << course;
        EXPECT_EQ(transformation.matrix[15], 1.0);
    }
}

// Row 1 (-cos a, -sin a, 0, 0), row 2 (sin a, -cos a, 0, 0), rows 3 and 4 those of the identity,
// whatever the matrix held before.
TEST(CompassRotation, SetsTheFirstTwoRowsOverAFreshIdentity) {
    for (const double angle : {0.0, 0.3, -2.0}) {
        ViewTransformation transformation;
        NavigateView(transformation, 0, 0, NavigationAction::press);
        NavigateView(transformation, 40, 30, NavigationAction::drag);
        NavigateView(transformation, 0, 0, NavigationAction::scaleUp);
        SetCompassRotation(transformation, angle);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const TransformationMatrix expected{-c, -s, 0, 0, s, -c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(transformation.matrix[i], expected[i]) << angle << " element " << i;
        }
    }
}

// Rows of the 3 by 3 block as vectors.
double RowDot(const TransformationMatrix& m, std::size_t a, std::size_t b) {
    return m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
}

// The earth-centred view is dragged, the sky view turned; neither does the other.
TEST(NavigateView, DragsKeepTheOrientationARotation) {
    ViewTransformation transformation;
    NavigateView(transformation, 100, 100, NavigationAction::press);
    const std::array<std::array<int, 2>, 6> path{{{110, 95}, {120, 95}, {115, 130}, {115, 130}, {90, 80}, {300, 20}}};
    for (int round = 0; round < 50; ++round) {
        for (const auto& point : path) {
            NavigateView(transformation, point[0], point[1], NavigationAction::drag);
        }
    }
    const TransformationMatrix& m = transformation.matrix;
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = 0; b < 3; ++b) {
            // The ten-digit cosine and sine of 3 degrees leave a little drift per step.
            EXPECT_NEAR(RowDot(m, a, b), a == b ? 1.0 : 0.0, 1e-6) << a << b;
        }
    }
    // A determinant of +1: a turn, never a mirror image.
    const double determinant =
        m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) + m[2] * (m[4] * m[9] - m[5] * m[8]);
    EXPECT_NEAR(determinant, 1.0, 1e-6);
    EXPECT_EQ(transformation.lastX, 300);
    EXPECT_EQ(transformation.lastY, 20);
}

TEST(NavigateView, SixtyTurnsLeftTurnTheSkyPlotByMinusOneEighty) {
    ViewTransformation transformation;
    for (int i = 0; i < 60; ++i) {
        NavigateView(transformation, 0, 0, NavigationAction::turnLeft);
    }
    // cos and sin of 3 degrees are taken to ten digits only.
    const TransformationMatrix& m = transformation.matrix;
    EXPECT_NEAR(m[0], -1.0, 1e-7);
    EXPECT_NEAR(m[1], 0.0, 1e-7);
    EXPECT_NEAR(m[4], 0.0, 1e-7);
    EXPECT_NEAR(m[5], -1.0, 1e-7);
    EXPECT_EQ(m[10], 1.0);
}

TEST(NavigateView, ADragWithoutMovementChangesNothing) {
    ViewTransformation transformation;
    NavigateView(transformation, 40, 60, NavigationAction::press);
    NavigateView(transformation, 40, 60, NavigationAction::drag);
    EXPECT_EQ(transformation.matrix, kIdentityTransformation);
}

}  // namespace
}  // namespace lumok::test
