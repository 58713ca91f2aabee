#include "app/views/scene_projection.h"

#include <cmath>

#include "app/views/earth_centred_scene.h"
#include "app/views/view_transformation.h"

namespace lumok {
namespace {

bool Drawable(double offset) { return std::fabs(offset) <= kFarthestSceneOffset; }

}  // namespace

ProjectedPoint ProjectScenePoint(const TransformationMatrix& m, const Vector& p, SceneScaling scaling) {
    const double s = scaling == SceneScaling::scaled ? m[kViewScaleElement] : 1.0;
    return {
        s * (m[0] * p.x + m[1] * p.y + m[2] * p.z),
        -s * (m[4] * p.x + m[5] * p.y + m[6] * p.z),
        s * (m[8] * p.x + m[9] * p.y + m[10] * p.z),
    };
}

double EarthDiscRadius(const TransformationMatrix& transformation) {
    return kSceneEarthRadius * transformation[kViewScaleElement];
}

bool InsideEarthDisc(const ProjectedPoint& point, double discRadius) {
    return std::hypot(point.a, point.b) <= discRadius;
}

bool HiddenByEarth(const ProjectedPoint& point, double discRadius) {
    return InsideEarthDisc(point, discRadius) && !(point.depth > 0.0);
}

bool ScenePixel(const ProjectedPoint& point, platform::Size client, Pixel& pixel) {
    // A NaN fails both comparisons.
    if (!Drawable(point.a) || !Drawable(point.b)) {
        return false;
    }
    pixel.x = client.width / 2 + static_cast<std::int32_t>(point.a);
    pixel.y = client.height / 2 + static_cast<std::int32_t>(point.b);
    return true;
}

}  // namespace lumok
