#include "app/session/frequency_lookup.h"

namespace lumok {

std::optional<RadioFrequencies> FrequenciesInUse(const FrequencyLookup& lookup, const Settings& userSettings) {
    const RadioFrequencies set{userSettings.downlink, userSettings.uplink};
    if (lookup.unlistedLeft == set) {
        return std::nullopt;
    }
    return set;
}

}  // namespace lumok
