#pragma once

#include <cstdint>

namespace lumok {

// How a propagation call treats the models' shared start-time state. `fresh` starts a satellite:
// the model state is reset, the working set refilled from its catalogue entry and converted.
// `continued` reuses the working set and the state of the last start as they are; it may be
// passed only for further times of the satellite started last.
enum class Start : std::uint8_t { fresh = 0, continued = 1 };

}  // namespace lumok
