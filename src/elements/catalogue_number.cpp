#include "elements/catalogue_number.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace lumok {
namespace {

constexpr std::string_view kAlpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";  // I and O would read as 1 and 0
constexpr std::int32_t kFirstAlpha5Letter = 10;
constexpr std::size_t kAlpha5Digits = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t DigitsValue(std::string_view digits) {
    std::int32_t value = 0;  // at most 5 columns: no overflow
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// A letter followed by exactly four digits; 0 for anything else.
std::int32_t ReadAlpha5(std::string_view field) {
    const std::size_t letter = kAlpha5Letters.find(field.front());
    const std::string_view digits = field.substr(1);
    if (letter == std::string_view::npos || digits.size() != kAlpha5Digits || !std::ranges::all_of(digits, IsDigit)) {
        return 0;
    }
    return (kFirstAlpha5Letter + static_cast<std::int32_t>(letter)) * 10000 + DigitsValue(digits);
}

// An optional sign, then digits up to the first other character.
std::int32_t ReadDigits(std::string_view field) {
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    const auto end = std::ranges::find_if_not(field, IsDigit);
    const std::int32_t value = DigitsValue({field.begin(), end});
    return negative ? -value : value;
}

}  // namespace

std::int32_t ReadCatalogueNumber(std::string_view columns) {
    std::string field;
    std::ranges::copy_if(columns, std::back_inserter(field), [](char c) { return c != ' '; });
    if (field.empty()) {
        return 0;
    }
    const char first = field.front();
    const bool numeric = IsDigit(first) || first == '+' || first == '-';
    return numeric ? ReadDigits(field) : ReadAlpha5(field);
}

}  // namespace lumok
