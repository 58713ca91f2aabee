#include "app/dialogs/dialog_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "platform/window/dialog.h"
#include "timecal/julian_date.h"

namespace lumok {

namespace {

// The fields' format "%7f", with a decimal point whatever the locale: the desktop's locale may use a
// comma, which the reading below would cut short.
std::string DecimalText(double value) {
    std::array<char, 400> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 6);
    std::string text = error == std::errc() ? std::string(digits.data(), end) : std::string("0.000000");
    if (text.size() < 7) {
        text.insert(0, 7 - text.size(), ' ');
    }
    return text;
}

// The shortest text that reads back as the same double, without an exponent (the frequency fields take
// digits only) and with a decimal point whatever the locale.
std::string ShortestText(double value) {
    std::array<char, 400> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return error == std::errc() ? std::string(digits.data(), end) : std::string("0");
}

struct LeadingNumber {
    std::optional<double> value;  // nothing when the text does not begin with a finite number
    bool wholeText = false;       // only blanks after it
};

LeadingNumber ReadLeadingNumber(const std::string& text) {
    const char* begin = text.c_str();
    const char* const end = begin + text.size();
    const auto isBlank = [](char character) { return std::isspace(static_cast<unsigned char>(character)) != 0; };
    while (begin < end && isBlank(*begin)) {
        ++begin;
    }
    if (begin < end && *begin == '+') {
        ++begin;
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop == begin || !std::isfinite(value)) {
        return {};
    }
    return {value, std::all_of(stop, end, isBlank)};
}

}  // namespace

void ShowDecimalField(int id, double value) { platform::SetControlText(id, DecimalText(value)); }

void ShowStoredNumberField(int id, double value) { platform::SetControlText(id, ShortestText(value)); }

double ReadDecimalField(int id) { return ReadLeadingNumber(platform::ControlText(id)).value.value_or(0.0); }

std::optional<double> ReadNumberField(int id) {
    const LeadingNumber number = ReadLeadingNumber(platform::ControlText(id));
    return number.wholeText ? number.value : std::nullopt;
}

std::uint32_t ReadUnsignedField(int id) {
    const std::string text = platform::ControlText(id);
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    std::uint64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return 0;
        }
    }
    return static_cast<std::uint32_t>(value);
}

void ShowLocalTimeInPickers(int datePicker, int timePicker, const TrackingState& clock) {
    const JulianDate local = clock.currentTime + clock.localOffset;
    platform::PickerDate date;
    CalendarFromJulianDate(local, date.year, date.month, date.day);
    platform::PickerTime time;
    TimeOfDayFromJulianDate(local, time.hour, time.minute, time.second);
    platform::SetPickerDate(datePicker, date);
    platform::SetPickerTime(timePicker, time);
}

int SelectedEntryOr(int id, int fallback) {
    const int selected = platform::SelectedListEntry(id);
    return selected < 0 ? fallback : selected;
}

}  // namespace lumok
