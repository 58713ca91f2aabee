#include "cli/observer_place.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/option_ranges.h"
#include "cli/same_name.h"
#include "sky/city_list.h"

namespace lumok {
namespace {

// The city's place as the Location dialog takes it from the list, each number within the range that --lat, --lon
// and --alt take.
std::optional<ObserverPlace> PlaceOfCity(std::string_view name) {
    const std::optional<std::vector<std::string>> lines = ReadCityLines();
    if (!lines) {
        return std::nullopt;
    }
    for (const std::string& line : *lines) {
        if (!SameName(CityName(line), name)) {
            continue;
        }
        const std::optional<CityPlace> place = CityPlaceOf(line);
        if (!place) {
            return std::nullopt;
        }
        const std::optional<double> latitude = kLatitudeRange.Read(place->latitude);
        const std::optional<double> longitude = kLongitudeRange.Read(place->longitude);
        const std::optional<double> altitude = kAltitudeRange.Read(place->altitude);
        if (!latitude || !longitude || !altitude) {
            return std::nullopt;
        }
        return ObserverPlace{*latitude, *longitude, *altitude};
    }
    return std::nullopt;
}

bool AnyTyped(const ObserverPlace& typed) {
    return !std::isnan(typed.latitude) || !std::isnan(typed.longitude) || !std::isnan(typed.altitude);
}

bool AllTyped(const ObserverPlace& typed) {
    return !std::isnan(typed.latitude) && !std::isnan(typed.longitude) && !std::isnan(typed.altitude);
}

}  // namespace

void AddPlaceOptions(std::vector<CommandOption>& options, PlaceArguments& arguments) {
    options.push_back(NumberOption("--lat", arguments.typed.latitude, kLatitudeRange));
    options.push_back(NumberOption("--lon", arguments.typed.longitude, kLongitudeRange));
    options.push_back(NumberOption("--alt", arguments.typed.altitude, kAltitudeRange));
    options.push_back({"--city",
                       [&arguments](const char* name) {
                           arguments.city = PlaceOfCity(name);
                           return arguments.city.has_value();
                       },
                       false, "the name of a city in Cities.loc"});
}

std::optional<ObserverPlace> GivenPlace(const PlaceArguments& arguments) {
    if (arguments.city && AnyTyped(arguments.typed)) {
        std::fputs("lumok-cli: --city stands for --lat, --lon and --alt: give the one or the others\n", stderr);
        return std::nullopt;
    }
    if (arguments.city) {
        return arguments.city;
    }
    if (!AllTyped(arguments.typed)) {
        std::fputs("lumok-cli: the observer's place wants --city, or all of --lat, --lon and --alt\n", stderr);
        return std::nullopt;
    }
    return arguments.typed;
}

}  // namespace lumok
