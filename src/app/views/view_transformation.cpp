#include "app/views/view_transformation.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace lumok {

namespace {

// cos and sin of 3 degrees to ten digits, as the steps have always used them.
constexpr double kStepCos = 0.9986295347;
constexpr double kStepSin = 0.0523359562;
constexpr double kScaleStep = 1.1;

using Row = std::array<double, 3>;

Row GetRow(const TransformationMatrix& m, std::size_t row) { return {m[row * 4], m[row * 4 + 1], m[row * 4 + 2]}; }

void PutRow(TransformationMatrix& m, std::size_t row, const Row& values) {
    for (std::size_t column = 0; column < 3; ++column) {
        m[row * 4 + column] = values[column];
    }
}

Row Combine(double a, const Row& first, double b, const Row& second) {
    return {a * first[0] + b * second[0], a * first[1] + b * second[1], a * first[2] + b * second[2]};
}

// The step's cosine and sine for a stylus move from `last` to `now` along one axis.
void StepFor(std::int32_t now, std::int32_t last, double& c, double& s) {
    c = now == last ? 1.0 : kStepCos;
    s = now > last ? kStepSin : (now < last ? -kStepSin : 0.0);
}

void Drag(ViewTransformation& transformation, std::int32_t x, std::int32_t y) {
    TransformationMatrix& m = transformation.matrix;
    double cx = 0.0;
    double sx = 0.0;
    double cy = 0.0;
    double sy = 0.0;
    StepFor(x, transformation.lastX, cx, sx);
    StepFor(y, transformation.lastY, cy, sy);
    const Row r1 = GetRow(m, 0);
    const Row r2 = GetRow(m, 1);
    const Row r3 = GetRow(m, 2);
    const Row t = Combine(sx, r1, -cx, r3);
    PutRow(m, 0, Combine(cx, r1, sx, r3));
    PutRow(m, 1, Combine(cy, r2, sy, t));
    PutRow(m, 2, Combine(sy, r2, -cy, t));
}

// Only the first two columns of the first two rows.
void Turn(TransformationMatrix& m, double s) {
    const double a = m[0];
    const double b = m[1];
    const double d = m[4];
    const double e = m[5];
    m[0] = kStepCos * a - s * d;
    m[1] = kStepCos * b - s * e;
    m[4] = s * a + kStepCos * d;
    m[5] = s * b + kStepCos * e;
}

}  // namespace

void ResetViewTransformation(ViewTransformation& transformation) { transformation.matrix = kIdentityTransformation; }

void SetCompassRotation(ViewTransformation& transformation, double angle) {
    ResetViewTransformation(transformation);
    TransformationMatrix& m = transformation.matrix;
    m[0] = -std::cos(angle);
    m[1] = -std::sin(angle);
    m[4] = std::sin(angle);
    m[5] = -std::cos(angle);
}

void NavigateView(ViewTransformation& transformation, std::int32_t x, std::int32_t y, NavigationAction action) {
    TransformationMatrix& m = transformation.matrix;
    switch (action) {
        case NavigationAction::press:
            break;
        case NavigationAction::drag:
            Drag(transformation, x, y);
            break;
        case NavigationAction::scaleDown:
            m[kViewScaleElement] = std::fmax(m[kViewScaleElement] / kScaleStep, kMinimumViewScale);
            return;
        case NavigationAction::scaleUp:
            m[kViewScaleElement] = std::fmin(m[kViewScaleElement] * kScaleStep, kMaximumViewScale);
            return;
        case NavigationAction::turnLeft:
            Turn(m, -kStepSin);
            return;
        case NavigationAction::turnRight:
            Turn(m, kStepSin);
            return;
    }
    transformation.lastX = x;
    transformation.lastY = y;
}

}  // namespace lumok
