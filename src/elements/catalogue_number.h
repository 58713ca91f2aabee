#pragma once

#include <cstdint>
#include <string_view>

namespace lumok {

// The catalogue number in columns 3-7 of a two-line set. Digits read as an integer (blanks removed,
// an optional sign, reading stopping at the first other character). Numbers from 100000 to 339999
// are written in the Alpha-5 form: a capital letter other than I and O standing for 10 to 33, then
// four digits ("A0001" is 100001, "Z9999" is 339999). Any other leading letter reads as 0.
std::int32_t ReadCatalogueNumber(std::string_view columns);

}  // namespace lumok
