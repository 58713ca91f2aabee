#include "sky/city_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/data_files.h"

namespace lumok {
namespace {

constexpr std::string_view kCitiesFile = "/Cities.loc";

}  // namespace

std::optional<std::vector<std::string>> ReadCityLines() {
    const std::optional<std::string> path = platform::FindDataFile(kCitiesFile);
    if (!path) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::ifstream file(*path, std::ios::binary);
    std::string line;
    while (static_cast<int>(lines.size()) < kMaxCities && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string CityName(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    return name.substr(0, kCityNameChars);
}

std::vector<std::size_t> LinesByName(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const std::string& line : lines) {
        std::string name = CityName(line);
        std::ranges::transform(name, name.begin(),
                               [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
        names.push_back(std::move(name));
    }
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&names](std::size_t a, std::size_t b) { return names[a] < names[b]; });
    return order;
}

std::optional<CityPlace> CityPlaceOf(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    CityPlace place;
    if (!(words >> name >> place.longitude >> place.latitude >> place.altitude)) {
        return std::nullopt;
    }
    place.longitude.resize(std::min(place.longitude.size(), kCityValueChars));
    place.latitude.resize(std::min(place.latitude.size(), kCityValueChars));
    place.altitude.resize(std::min(place.altitude.size(), kCityValueChars));
    return place;
}

}  // namespace lumok
