// The view transformation's steps, as the sky and earth-centred views take them.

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
    for (const double course : {0.0, 90.0, 180.0, 270.0, 33.0}) {
        SetCompassRotation(viewTransformation, -course * kDegree);
        LookAngles ahead;
        ahead.azimuth = course * kDegree;
        ahead.elevation = 0.5;
        Pixel pixel;
        ProjectToSkyPlot(viewTransformation.matrix, ahead, pixel, kCentre, kCentre, NorthSouth::asStored);
        EXPECT_NEAR(pixel.x, kCentre, 1) << course;
        EXPECT_LT(pixel.y, kCentre - 50) << course;
        EXPECT_EQ(viewTransformation.matrix[15], 1.0);
    }
    ResetViewTransformation(viewTransformation);
}

// Row 1 (-cos a, -sin a, 0, 0), row 2 (sin a, -cos a, 0, 0), rows 3 and 4 those of the identity,
// whatever the matrix held before.
TEST(CompassRotation, SetsTheFirstTwoRowsOverAFreshIdentity) {
    for (const double angle : {0.0, 0.3, -2.0}) {
        ResetViewTransformation(viewTransformation);
        NavigateView(viewTransformation, 0, 0, NavigationAction::press);
        NavigateView(viewTransformation, 40, 30, NavigationAction::drag);
        NavigateView(viewTransformation, 0, 0, NavigationAction::scaleUp);
        SetCompassRotation(viewTransformation, angle);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const TransformationMatrix expected{-c, -s, 0, 0, s, -c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(viewTransformation.matrix[i], expected[i]) << angle << " element " << i;
        }
    }
    ResetViewTransformation(viewTransformation);
}

// Rows of the 3 by 3 block as vectors.
double RowDot(const TransformationMatrix& m, std::size_t a, std::size_t b) {
    return m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
}

// The earth-centred view is dragged, the sky view turned; neither does the other.
TEST(NavigateView, DragsKeepTheOrientationARotation) {
    ResetViewTransformation(viewTransformation);
    NavigateView(viewTransformation, 100, 100, NavigationAction::press);
    const std::array<std::array<int, 2>, 6> path{{{110, 95}, {120, 95}, {115, 130}, {115, 130}, {90, 80}, {300, 20}}};
    for (int round = 0; round < 50; ++round) {
        for (const auto& point : path) {
            NavigateView(viewTransformation, point[0], point[1], NavigationAction::drag);
        }
    }
    const TransformationMatrix& m = viewTransformation.matrix;
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = 0; b < 3; ++b) {
            // The ten-digit cosine and sine of 3 degrees leave a little drift per step.
            EXPECT_NEAR(RowDot(m, a, b), a == b ? 1.0 : 0.0, 1e-6) << a << b;
        }
    }
    // A determinant of +1: a turn, never a mirror image.
    const double determinant = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                               m[2] * (m[4] * m[9] - m[5] * m[8]);
    EXPECT_NEAR(determinant, 1.0, 1e-6);
    EXPECT_EQ(viewTransformation.lastX, 300);
    EXPECT_EQ(viewTransformation.lastY, 20);
    ResetViewTransformation(viewTransformation);
}

TEST(NavigateView, SixtyTurnsLeftTurnTheSkyPlotByMinusOneEighty) {
    ResetViewTransformation(viewTransformation);
    for (int i = 0; i < 60; ++i) {
        NavigateView(viewTransformation, 0, 0, NavigationAction::turnLeft);
    }
    // cos and sin of 3 degrees are taken to ten digits only.
    const TransformationMatrix& m = viewTransformation.matrix;
    EXPECT_NEAR(m[0], -1.0, 1e-7);
    EXPECT_NEAR(m[1], 0.0, 1e-7);
    EXPECT_NEAR(m[4], 0.0, 1e-7);
    EXPECT_NEAR(m[5], -1.0, 1e-7);
    EXPECT_EQ(m[10], 1.0);
    ResetViewTransformation(viewTransformation);
}

TEST(NavigateView, ADragWithoutMovementChangesNothing) {
    ResetViewTransformation(viewTransformation);
    NavigateView(viewTransformation, 40, 60, NavigationAction::press);
    NavigateView(viewTransformation, 40, 60, NavigationAction::drag);
    EXPECT_EQ(viewTransformation.matrix, kIdentityTransformation);
}

}  // namespace
}  // namespace lumok::test
