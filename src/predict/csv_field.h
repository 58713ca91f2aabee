#pragma once

#include <string>
#include <string_view>

namespace lumok {

// The text as one CSV field: quoted, with every quote doubled, when it holds a comma or a quote.
std::string CsvField(std::string_view text);

// A number as a CSV field in the printf format; a value that is not a number (or not finite) is an empty field.
std::string CsvNumber(double value, const char* format);

}  // namespace lumok
