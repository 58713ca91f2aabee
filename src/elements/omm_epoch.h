#pragma once

#include <optional>
#include <string_view>

namespace lumok {

// The two-line epoch yyddd.dddddddd of an OMM epoch "YYYY-MM-DDThh:mm:ss" with an optional fraction
// of a second and an optional "Z". Nothing for a text of any other form, an impossible date or time,
// or a year outside 1957 to 2056, which two digits cannot tell apart.
std::optional<double> TwoLineEpochFromOmm(std::string_view text);

}  // namespace lumok
