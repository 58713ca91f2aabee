#include "gps/nmea_fields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace lumok {
namespace {

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) {
        text.remove_prefix(1);
    }
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double NmeaDegrees(double value) {
    if (value > 18000.0) {
        return 0.0;
    }
    const double degrees = std::trunc(value * 0.01);
    return degrees + (value - 100.0 * degrees) / 60.0;
}

std::optional<double> ScanNumber(std::string_view field) {
    field = SkipBlanks(field);
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<char> ScanLetter(std::string_view field) {
    if (field.empty()) {
        return std::nullopt;
    }
    return field.front();
}

std::optional<int> ScanInteger(std::string_view field, std::size_t width) {
    field = SkipBlanks(field);
    if (width != 0) {
        field = field.substr(0, width);
    }
    const bool negative = !field.empty() && field.front() == '-';
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
        field.remove_prefix(1);
    }
    if (field.empty() || !IsDigit(field.front())) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace lumok
