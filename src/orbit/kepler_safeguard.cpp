#include "orbit/kepler_safeguard.h"

#include <algorithm>
#include <cmath>

#include "orbit/constants.h"

namespace lumok {
namespace {

// Halving alone narrows a bracket of width 2 below 1e-06 in 21 steps.
constexpr int kMostSteps = 100;

}  // namespace

double SolveKeplerSafeguarded(double capu, double axn, double ayn, double estimate) {
    // |ayn cos U - axn sin U| <= e, so the residual changes sign within e of capu.
    const double e = std::sqrt(axn * axn + ayn * ayn);
    double low = capu - e;
    double high = capu + e;
    double u = std::clamp(estimate, low, high);
    for (int step = 0; step < kMostSteps; ++step) {
        const double sine = std::sin(u);
        const double cosine = std::cos(u);
        const double residual = u - axn * sine + ayn * cosine - capu;
        if (residual < 0.0) {
            low = u;
        } else {
            high = u;
        }
        const double slope = 1.0 - axn * cosine - ayn * sine;
        double next = u - residual / slope;
        if (!(slope > 0.0) || !(next > low && next < high)) {
            next = 0.5 * (low + high);
        }
        if (std::fabs(next - u) <= kE6a) {
            return next;
        }
        u = next;
    }
    return u;
}

}  // namespace lumok
