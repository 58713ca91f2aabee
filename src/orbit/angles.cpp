#include "orbit/angles.h"

#include <cmath>
#include <cstdint>

namespace lumok {

double Sign(double x) {
    if (x > 0.0) return 1.0;
    if (x < 0.0) return -1.0;
    return 0.0;
}

double ArcSin(double x) {
    if (std::fabs(x) >= 1.0) {
        return Sign(x) * kHalfPi;
    }
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCos(double x) { return kHalfPi - ArcSin(x); }

double ArcTanSinCos(double sn, double cs) {
    if (cs == 0.0) {
        return sn > 0.0 ? kHalfPi : 4.71238898038469;
    }
    if (cs > 0.0) {
        // sn = 0 gives 0, not 2 pi, so that the result stays below 2 pi.
        return sn >= 0.0 ? std::atan(sn / cs) : kTwoPi + std::atan(sn / cs);
    }
    return kPi + std::atan(sn / cs);
}

double ReduceToOneTurn(double x) {
    const double turns = x / kTwoPi;
    if (!(std::fabs(turns) < 2147483648.0)) {
        // Beyond the 32-bit truncation (and for NaN or infinity, which stay NaN).
        const double remainder = std::fmod(x, kTwoPi);
        return remainder < 0.0 ? remainder + kTwoPi : remainder;
    }
    double reduced = x - kTwoPi * static_cast<std::int32_t>(turns);
    if (reduced < 0.0) {
        reduced += kTwoPi;
    }
    return reduced;
}

}  // namespace lumok
