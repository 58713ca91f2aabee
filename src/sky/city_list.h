#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumok {

inline constexpr int kMaxCities = 1800;
inline constexpr std::size_t kCityNameChars = 20;  // of a city's name in the list
inline constexpr std::size_t kCityValueChars = 9;  // of each number put into the position fields

// The lines of "/Cities.loc" (found as every data file is), each whole (a long line is one city), at most
// kMaxCities: line n of the file is city n - 1 here. Empty when the file is missing; nothing when the
// program's path names no folder.
std::optional<std::vector<std::string>> ReadCityLines();

// The list's text for a line: its first word, at most kCityNameChars characters.
std::string CityName(const std::string& line);

// The lines' indices in the order of their names (CityName, ignoring case; equal names in the file's order).
std::vector<std::size_t> LinesByName(const std::vector<std::string>& lines);

// The line's second, third and fourth words (longitude east and latitude north in degrees, altitude in
// metres), each at most kCityValueChars characters; nothing for a line of fewer than four words.
struct CityPlace {
    std::string longitude;
    std::string latitude;
    std::string altitude;
};
std::optional<CityPlace> CityPlaceOf(const std::string& line);

}  // namespace lumok
