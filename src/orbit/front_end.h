#pragma once

#include <cstdint>
#include <string_view>

#include "elements/element_set.h"
#include "orbit/vector.h"

// The propagation front end: the model family, the conversion of an element set to the models'
// units and of their state to kilometres. Propagator (orbit/propagator.h) puts them together.
namespace lumok {

// The setting "s4_s8" selects the family; the working set's deep-space flag selects the member.
enum class ModelFamily : std::int32_t { sgp4 = 0, sgp8 = 1 };

// "SGP4", "SDP4", "SGP8" or "SDP8" ("" for a value outside the enumeration).
std::string_view ModelName(ModelFamily family, std::int32_t deep);

// Converts a working set from file units to model units in place and sets its period
// (minutes, from the recovered mean motion). Returns 1 (deep space: period of 225 minutes or
// more) or 0.
std::int32_t PrepareElementSet(ElementSet& working);

// Earth radii to kilometres and earth radii per minute to kilometres per second; both
// magnitudes recomputed.
void ScaleState(Vector& position, Vector& velocity);

// True for a state (km, km/s) that a satellite in orbit can have: finite, and no nearer the
// earth's centre than its equatorial radius.
bool IsOrbitState(const Vector& position, const Vector& velocity);

// The longest time from the epoch that is propagated, minutes (some 1900 years: more than lies
// between any epoch and any instant of the calendar's years 1583 to 3000). The deep-space
// resonance integration steps 720 minutes at a time from the epoch, so that this bound keeps every
// propagation within a fraction of a second; a time beyond it is a mistake, not a request.
inline constexpr double kLongestTimeSinceEpoch = 1.0e9;

}  // namespace lumok
