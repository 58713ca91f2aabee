#pragma once

#include <optional>
#include <string_view>

namespace lumok {

// The whole text as a finite decimal number ("-12.5", "+3", "1e5"); nothing for blanks at either end, hexadecimal,
// "inf", "nan", a number beyond a double's range or any other text.
std::optional<double> DecimalNumber(std::string_view text);

}  // namespace lumok
