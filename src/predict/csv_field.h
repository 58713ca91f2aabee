#pragma once

#include <string>
#include <string_view>

namespace lumok {

// The text as one CSV field: quoted, with every quote doubled, when it holds a comma or a quote.
std::string CsvField(std::string_view text);

}  // namespace lumok
