#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lumok {

// ddmm.mmmm or dddmm.mmmm to degrees; a value above 18000.0 gives 0.
double NmeaDegrees(double value);

// The field read as sscanf's "%Lf", "%c" and "%d" (or "%2d" for width 2) read it, leading blanks skipped
// before a number; nothing when the field is empty or does not convert. Numbers are read without the
// locale, and only finite ones.
std::optional<double> ScanNumber(std::string_view field);
std::optional<char> ScanLetter(std::string_view field);
std::optional<int> ScanInteger(std::string_view field, std::size_t width = 0);

}  // namespace lumok
