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

// MHz: "nan", an infinity or a value past any radio's range (300 GHz) is no frequency the report could show.
bool IsRadioFrequency(double megahertz) { return megahertz >= 0.0 && megahertz <= 300000.0; }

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
        // Read whole: in single precision "437.800" would be 12 Hz off, more than the report shows.
        double downlink = 0.0;
        double uplink = 0.0;
        if (std::sscanf(line.c_str(), "%d %lf %lf", &number, &downlink, &uplink) == 3 && number == catalogueNumber &&
            IsRadioFrequency(downlink) && IsRadioFrequency(uplink)) {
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
