#include "app/devices/satellite_frequencies.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "elements/satellite_catalogue.h"
#include "platform/data_files.h"

namespace lumok {
namespace {

constexpr std::string_view kFrequenciesFile = "/Frequencies.txt";

}  // namespace

std::optional<RadioFrequencies> ListedFrequencies(std::int32_t catalogueNumber) {
    const std::optional<std::string> path = platform::FindDataFile(kFrequenciesFile);
    if (!path) {
        return std::nullopt;
    }
    std::ifstream file(*path);
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    std::optional<RadioFrequencies> listed;
    // Whole lines: an ordinary "25544 145.80000 437.80000" is longer than the 19 characters that
    // the device's line buffer held, and would lose the end of its uplink.
    while (std::getline(file, line)) {
        int number = 0;
        float downlink = 0.0F;  // the file's values are single precision
        float uplink = 0.0F;
        // A value beyond single precision reads as infinity, and "nan" as not a number: such a line
        // gives no frequency that the report could show.
        if (std::sscanf(line.c_str(), "%d %f %f", &number, &downlink, &uplink) == 3 && number == catalogueNumber &&
            std::isfinite(downlink) && std::isfinite(uplink)) {
            listed = RadioFrequencies{downlink, uplink};
        }
    }
    return listed;
}

void FollowCurrentSatelliteFrequencies(Session& session) {
    const ElementSet* entry = CatalogueEntry(session.catalogue, session.tracking.currentSatellite);
    // The empty entry (nothing loaded) has no frequencies: the settings' stay.
    FrequencyLookup& lookup = session.frequencies;
    if (entry == nullptr || entry->catnr == 0 || lookup.catalogueNumber == entry->catnr) {
        return;
    }
    lookup.catalogueNumber = entry->catnr;
    lookup.unlistedLeft.reset();
    if (const std::optional<RadioFrequencies> listed = ListedFrequencies(entry->catnr)) {
        session.settings.downlink = listed->downlink;
        session.settings.uplink = listed->uplink;
    } else {
        lookup.unlistedLeft = RadioFrequencies{session.settings.downlink, session.settings.uplink};
    }
}

}  // namespace lumok
