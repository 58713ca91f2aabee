#include "predict/csv_field.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace lumok {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string CsvNumber(double value, const char* format) {
    if (!std::isfinite(value)) {
        return "";
    }
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

}  // namespace lumok
