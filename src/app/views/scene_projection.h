#pragma once

#include "orbit/vector.h"
#include "platform/window/drawing_types.h"
#include "sky/pixel.h"
#include "sky/sky_plot_projection.h"

namespace lumok {

// A scene point seen through the view transformation, in pixels about the client area's centre.
struct ProjectedPoint {
    double a = 0.0;      // to the right
    double b = 0.0;      // downwards
    double depth = 0.0;  // positive on the near side of the earth's centre
};

// The coordinate axes alone are drawn without the view's scale.
enum class SceneScaling { scaled, unscaled };

ProjectedPoint ProjectScenePoint(const TransformationMatrix& transformation, const Vector& point,
                                 SceneScaling scaling = SceneScaling::scaled);

// The radius of the earth's disc on the screen, pixels.
double EarthDiscRadius(const TransformationMatrix& transformation);

// On the screen within the earth's disc (its rim included), in front of it or behind it.
bool InsideEarthDisc(const ProjectedPoint& point, double discRadius);

// Within the disc and not on the near side.
bool HiddenByEarth(const ProjectedPoint& point, double discRadius);

// Offsets further than this from the centre, in either direction, are never drawn.
inline constexpr double kFarthestSceneOffset = 1.0e6;

// The pixel (centre plus the truncated offsets). False, with the pixel untouched, for offsets that are
// not finite or beyond kFarthestSceneOffset, so that no such value is ever turned into a pixel.
bool ScenePixel(const ProjectedPoint& point, platform::Size client, Pixel& pixel);

}  // namespace lumok
