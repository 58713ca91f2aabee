#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "orbit/constants.h"

// The models' semi-major axis from the mean motion, (XKE / XN)^(2/3), on every call of SDP4, SGP8 and
// SDP8: a cube root by Newton's method costs a quarter of the library's power.
namespace lumok {

// q^(2/3) in place of std::pow (q, kTothrd): within 4.3e-16 of it, relative, for the orbits' q of 1
// to 110 (part of it is TOTHRD's own distance from 2/3). Outside 1e-100 to 1e100 (and for
// not-a-number) it is std::pow's.
inline double TwoThirdsPower(double q) {
    if (!(q > 1e-100 && q < 1e100)) {
        return std::pow(q, kTothrd);
    }
    const double square = q * q;
    // A third of the exponent, from the bits: within 7 % of the cube root.
    constexpr std::uint64_t kOneThirdOfTheBias = 0x2AA0000000000000;
    double root = std::bit_cast<double>(std::bit_cast<std::uint64_t>(square) / 3 + kOneThirdOfTheBias);
    // Each of Newton's steps squares the relative error: 7e-2, 5e-3, 2e-5, 5e-10, below 1e-18.
    for (int step = 0; step < 4; ++step) {
        root = (2.0 * root + square / (root * root)) * (1.0 / 3.0);
    }
    return root;
}

}  // namespace lumok
