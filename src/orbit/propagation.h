#pragma once

#include <cstdint>

#include "orbit/vector.h"

namespace lumok {

// A time given as minutes from an element set's epoch, apart from a Julian date.
struct MinutesSinceEpoch {
    double minutes = 0.0;
};

// Why a propagation gives no state.
enum class PropagationError : std::uint8_t {
    none = 0,
    noSuchModel,     // the stored family names no model
    timeOutOfRange,  // beyond kLongestTimeSinceEpoch from the epoch, or not a number (an epoch naming no year)
    noOrbit,         // decayed or hyperbolic: nearer the earth's centre than its equatorial radius, or not finite
};

// A satellite's state at one time: position in km and velocity in km/s, magnitudes set. With
// noSuchModel or timeOutOfRange both are not-a-number; with noOrbit they are as the model left them.
struct Propagation {
    Vector position;
    Vector velocity;
    PropagationError error = PropagationError::none;

    bool Succeeded() const { return error == PropagationError::none; }
};

}  // namespace lumok
