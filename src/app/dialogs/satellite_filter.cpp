#include "app/dialogs/satellite_filter.h"

#include <algorithm>
#include <string>

#include "platform/trimmed_text.h"
#include "predict/report_lines.h"

namespace lumok {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters have a case here; the bytes of other UTF-8 characters are compared as they are.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return Folded(a) == Folded(b); });
    return found != text.end() || part.empty();
}

}  // namespace

bool MatchesSatelliteFilter(const ElementSet& satellite, std::string_view typed) {
    const std::string_view filter = platform::Trimmed(typed);
    if (filter.empty()) {
        return true;
    }
    if (std::all_of(filter.begin(), filter.end(), IsDigit)) {
        return std::to_string(satellite.catnr).starts_with(filter);
    }
    return ContainsIgnoringCase(SatelliteDisplayName(satellite.name), filter);
}

}  // namespace lumok
