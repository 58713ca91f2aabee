#pragma once

#include <cstdint>
#include <optional>

#include "app/session/frequency_lookup.h"
#include "app/session/session.h"

namespace lumok {

// The downlink and uplink that "\Frequencies.txt" beside the program lists for a satellite: after a header line,
// lines of catalogue number, downlink and uplink in MHz; the last line for the number counts. None without the
// file, or without a usable line for the number.
std::optional<RadioFrequencies> ListedFrequencies(std::int32_t catalogueNumber);

// At start and after every tick, input and command: looks the current satellite's frequencies up when its
// catalogue number is not the one they were last looked up for, or when it was made current since, and puts
// them into the settings. Values typed into the settings stay until then, and while the empty entry is current.
// A satellite that the file lists no frequencies for leaves the settings (and so the radio) as they were.
void FollowCurrentSatelliteFrequencies(Session& session);

}  // namespace lumok
