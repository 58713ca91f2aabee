#pragma once

#include <cstdint>
#include <string_view>

#include "elements/element_set.h"
#include "orbit/start.h"
#include "orbit/vector.h"
#include "timecal/julian_date.h"

// The propagation front end: from a catalogue entry and a time to a position and velocity.
//
// Start protocol: the models keep one satellite's start-time values in shared state.
// Start::fresh means "a new satellite": the front end resets the model state, copies the
// catalogue entry into the working set and converts it. Start::continued reuses the working
// set and the models' state of the last start as they are (the catalogue entry is then not
// used), so it may be passed only for further times of the satellite last started.
//
// Every operation that reads a catalogue entry comes in two forms: one takes the entry itself,
// the other its index into the global catalogue and refuses an index outside the table.
// Output vectors always come position first, then velocity.
namespace lumok {

// The setting "s4_s8" selects the family; the working set's deep-space flag selects the member.
enum class ModelFamily : std::int32_t { sgp4 = 0, sgp8 = 1 };

// A model entry: tsince (minutes), working set in model units, position (earth radii) and
// velocity (earth radii per minute) with x, y, z only, start.
using ModelEntry = void (*)(double tsince, const ElementSet& working, Vector& position, Vector& velocity, Start start);

// The family's member for the deep-space flag (nullptr for a value outside the enumeration).
ModelEntry ChooseModel(ModelFamily family, std::int32_t deep);

// "SGP4", "SDP4", "SGP8" or "SDP8" ("" for a value outside the enumeration).
std::string_view ModelName(ModelFamily family, std::int32_t deep);

// Converts a working set from file units to model units in place and sets its period
// (minutes, from the recovered mean motion). Returns 1 (deep space: period of 225 minutes or
// more) or 0.
std::int32_t PrepareElementSet(ElementSet& working);

// Earth radii to kilometres and earth radii per minute to kilometres per second; both
// magnitudes recomputed.
void ScaleState(Vector& position, Vector& velocity);

// Step 1 of every propagation: for Start::fresh, ResetModelState, copy the entry into the
// working set, convert it and set its deep-space flag; otherwise nothing.
void PrepareWorkingSet(const ElementSet& entry, ElementSet& working, Start start);
// The same for catalogue entry `index`. False, and the working set untouched (the model state
// is reset all the same), when a fresh start names an index outside the catalogue's table.
bool PrepareWorkingSet(std::int32_t index, ElementSet& working, Start start);

// Returned instead of a time when the value names no family or a fresh start names an index
// outside the table, the outputs then not-a-number; and when the model's state is no orbit (a
// decayed or hyperbolic element set: a radius below the earth's equatorial radius or a state
// that is not finite), the outputs then as the model left them.
inline constexpr std::int32_t kNoPropagation = -1;

// True for a state (km, km/s) that a satellite in orbit can have: finite, and no nearer the
// earth's centre than its equatorial radius.
bool IsOrbitState(const Vector& position, const Vector& velocity);

// The longest time from the epoch that is propagated, minutes (some 1900 years: more than lies
// between any epoch and any instant of the calendar's years 1583 to 3000). The deep-space
// resonance integration steps 720 minutes at a time from the epoch, so that this bound keeps every
// propagation within a fraction of a second; a time beyond it is a mistake, not a request.
inline constexpr double kLongestTimeSinceEpoch = 1.0e9;

// Propagates the prepared working set to tsince minutes from its epoch: position in
// kilometres, velocity in kilometres per second, magnitudes set. Returns the milliseconds
// the model call took, or kNoPropagation (the outputs then not-a-number) for a tsince beyond
// kLongestTimeSinceEpoch or not a number, as from an epoch that names no year.
std::int32_t PropagateSinceEpoch(double tsince, const ElementSet& working, Vector& position, Vector& velocity,
                                 Start start, ModelFamily family);

// The whole propagation to the instant jd: PrepareWorkingSet, the time since the working
// set's epoch, then PropagateSinceEpoch. Returns the milliseconds the model call took, or
// kNoPropagation.
std::int32_t PropagateTimed(JulianDate jd, ElementSet& working, const ElementSet& entry, Vector& position,
                            Vector& velocity, Start start, ModelFamily family);
std::int32_t PropagateTimed(JulianDate jd, ElementSet& working, std::int32_t index, Vector& position, Vector& velocity,
                            Start start, ModelFamily family);

// The same propagations without reading the clock, for the callers that do not show the model's
// time (prediction steps, tracks, footprints, the views' satellites, the command line): two clock
// reads cost a tenth of a near-earth call. True where the timed form returns a time, false where it
// returns kNoPropagation; the outputs are the same.
bool PropagateSinceEpochUntimed(double tsince, const ElementSet& working, Vector& position, Vector& velocity,
                                Start start, ModelFamily family);
bool PropagateUntimed(JulianDate jd, ElementSet& working, const ElementSet& entry, Vector& position, Vector& velocity,
                      Start start, ModelFamily family);
bool PropagateUntimed(JulianDate jd, ElementSet& working, std::int32_t index, Vector& position, Vector& velocity,
                      Start start, ModelFamily family);

}  // namespace lumok
