#pragma once

#include <optional>
#include <vector>

#include "cli/arguments.h"
#include "orbit/not_a_number.h"

namespace lumok {

struct ObserverPlace {
    double latitude = kNaN;   // degrees north
    double longitude = kNaN;  // degrees east
    double altitude = kNaN;   // metres
};

// What the options gave: --lat, --lon and --alt, or --city, a city of "/Cities.loc".
struct PlaceArguments {
    ObserverPlace typed;
    std::optional<ObserverPlace> city;
};

// Adds --lat, --lon, --alt and --city. A city's name is matched ignoring case.
void AddPlaceOptions(std::vector<CommandOption>& options, PlaceArguments& arguments);

// The place the options gave; nothing, said on standard error, when they gave none, only part of one, or a city
// and numbers too.
std::optional<ObserverPlace> GivenPlace(const PlaceArguments& arguments);

}  // namespace lumok
