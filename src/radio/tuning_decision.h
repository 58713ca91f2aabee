#pragma once

#include <optional>

#include "radio/radio_commands.h"

namespace lumok {

// The radio's tuning from the Doppler-shifted frequencies in MHz (uplink none when none is known); nothing when
// the downlink is not a frequency (no orbit, or not finite).
std::optional<RigCommand> TuningFor(double downlinkMHz, std::optional<double> uplinkMHz);

// The command worth sending after the one sent last (none yet): the wanted one when a frequency moved by at
// least stepHz (and at least 1 Hz), or an uplink came or went; else nothing, so that the radio is not flooded.
std::optional<RigCommand> NextRigCommand(const std::optional<RigCommand>& sent, const RigCommand& wanted,
                                         double stepHz);

}  // namespace lumok
