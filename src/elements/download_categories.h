#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumok {

struct DownloadCategory {
    std::string_view text;  // shown in the list
    std::string_view name;  // names the request and the saved file
};

inline constexpr std::array<DownloadCategory, 35> kDownloadCategories{{
    {"Last 30 Days' Launches", "tle-new"},
    {"International Space Station", "stations"},
    {"100 (or so) Brightest", "visual"},
    {"Weather", "weather"},
    {"NOAA", "noaa"},
    {"GOES", "goes"},
    {"Earth Resources", "resources"},
    {"Search & Rescue (SARSAT)", "sarsat"},
    {"Disaster Monitoring", "dmc"},
    {"Tracking and Data Relay Satellite System (TDRSS)", "tdrss"},
    {"Communications Geostationary", "geo"},
    {"Intelsat", "intelsat"},
    {"Gorizont", "gorizont"},
    {"Raduga", "raduga"},
    {"Molniya", "molniya"},
    {"Iridium", "iridium"},
    {"Orbcomm", "orbcomm"},
    {"Globalstar", "globalstar"},
    {"Amateur Radio", "amateur"},
    {"Experimental Communications", "x-comm"},
    {"Other Communications", "other-comm"},
    {"GPS Operational", "gps-ops"},
    {"Glonass Operational", "glo-ops"},
    {"Galileo", "galileo"},
    {"WAAS/EGNOS/MSAS", "sbas"},
    {"Navy Navigation(NNSS)", "nnss"},
    {"Russian LEO Navigation", "musson"},
    {"Space & Earth Science", "science"},
    {"Geodetic", "geodetic"},
    {"Engineering", "engineering"},
    {"Education", "education"},
    {"Military", "military"},
    {"Radar Calibration", "radar"},
    {"CubeSats", "cubesat"},
    {"Other", "other"},
}};

inline constexpr int kIridiumCategory = 15;
inline constexpr int kFirstShownCategory = 1;

// The index of the category with this name ("stations") or this index ("1"); nothing for any other text.
std::optional<int> FindDownloadCategory(std::string_view nameOrIndex);

}  // namespace lumok
