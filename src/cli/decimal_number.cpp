#include "cli/decimal_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace lumok {

std::optional<double> DecimalNumber(std::string_view text) {
    // from_chars takes no plus sign, but "+3" has always been a number on the command line.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace lumok
