#include "predict/csv_field.h"

#include <cmath>

#include "predict/number_text.h"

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
    return std::isfinite(value) ? NumberText(format, value) : std::string();
}

}  // namespace lumok
