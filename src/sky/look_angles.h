#pragma once

#include <cstdint>

#include "orbit/vector.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"

namespace lumok {

// Whether look angles get an azimuth and a range rate for an object below the horizon too.
enum class Azimuth : std::uint8_t { onlyAboveHorizon = 0, always = 1 };

// Whether the elevation is corrected for atmospheric refraction.
enum class Refraction : std::uint8_t { none = 0, applied = 1 };

// The stored switch "flag_refraction": only the value 1 turns refraction on.
constexpr Refraction RefractionSwitch(std::int32_t flagRefraction) {
    return flagRefraction == 1 ? Refraction::applied : Refraction::none;
}

// Look angles of an object (earth-centred position in km, velocity in km/s) from the observer in
// its frame at the object's instant. Azimuth and range rate are computed, and refraction applied
// when asked, only for an object at or above the horizon or with Azimuth::always; otherwise both
// are 0 and the result is false.
bool ComputeLookAngles(const ObserverFrame& frame, const Vector& position, const Vector& velocity, LookAngles& look,
                       Azimuth azimuth, Refraction refraction);

}  // namespace lumok
