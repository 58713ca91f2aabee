#pragma once

#include <cstddef>
#include <cstdint>

#include "sky/sky_plot_projection.h"

namespace lumok {

// A view's orientation: the upper-left 3 by 3 block of the matrix turns the scene, element 16 (row 4,
// column 4) is the earth-centred view's scale.
struct ViewTransformation {
    TransformationMatrix matrix = kIdentityTransformation;
    // The stylus at the last press or drag, client pixels.
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
};

// The matrix element that holds the earth-centred view's scale.
inline constexpr std::size_t kViewScaleElement = 15;

// Kept by the scale steps between these bounds.
inline constexpr double kMinimumViewScale = 0.0000001;
inline constexpr double kMaximumViewScale = 10000.0;

// The identity: scale 1.0. Also applied after every load of the catalogue.
void ResetViewTransformation(ViewTransformation& transformation);

// The identity with its first two rows turned by angle (rad), for the GPS compass.
void SetCompassRotation(ViewTransformation& transformation, double angle);

// One navigation step; the values are those the window's handlers pass.
enum class NavigationAction : int {
    press = 0,       // remember the point
    drag = 1,        // turn the scene by 3 degrees about each axis the stylus moved along
    scaleDown = 2,   // scale / 1.1
    scaleUp = 3,     // scale * 1.1
    turnLeft = 10,   // turn by -3 degrees about the view axis
    turnRight = 11,  // turn by +3 degrees
};

void NavigateView(ViewTransformation& transformation, std::int32_t x, std::int32_t y, NavigationAction action);

}  // namespace lumok
