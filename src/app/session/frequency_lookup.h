#pragma once

#include <cstdint>
#include <optional>

#include "app/session/settings.h"

namespace lumok {

// A downlink and an uplink, MHz.
struct RadioFrequencies {
    double downlink = 0.0;
    double uplink = 0.0;
    friend bool operator==(const RadioFrequencies&, const RadioFrequencies&) = default;
};

// What the last look-up in "Frequencies.txt" found for the current satellite.
struct FrequencyLookup {
    std::optional<std::int32_t> catalogueNumber;  // none asks for them to be looked up again
    // The file lists none for it, and the settings were left holding these (another satellite's).
    std::optional<RadioFrequencies> unlistedLeft;
};

// The frequencies the report's Doppler rows and the radio use: the settings', unless the file lists none for the
// current satellite and nobody has typed others into the settings since.
std::optional<RadioFrequencies> FrequenciesInUse(const FrequencyLookup& lookup, const Settings& userSettings);

}  // namespace lumok
