#include "elements/element_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "elements/catalogue_number.h"

// Fields are read from fixed columns (counted from 1) of the NORAD two-line format. Columns beyond
// the end of a short line read as blanks, so the report's test sets, which stop before the element
// set and revolution numbers and carry no checksums, are read as they stand.
namespace lumok {
namespace {

inline constexpr std::size_t kWidestField = 8;
// Of a name line the first 24 characters are kept, whatever the record could hold.
inline constexpr std::size_t kNameLineCharacters = 24;

// A field's characters with every blank removed.
struct Field {
    std::array<char, kWidestField> chars{};
    std::size_t size = 0;

    std::string_view Text() const { return {chars.data(), size}; }
};

Field TakeField(std::string_view line, std::size_t firstColumn, std::size_t lastColumn) {
    Field field;
    const std::size_t end = std::min(lastColumn, line.size());
    for (std::size_t column = firstColumn; column <= end && field.size < kWidestField; ++column) {
        const char c = line[column - 1];
        if (c != ' ') {
            field.chars[field.size++] = c;
        }
    }
    return field;
}

// An optional sign, then digits up to the first other character; no digits read as 0.
std::int32_t ReadInteger(const Field& field) {
    const std::string_view text = field.Text();
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int32_t value = 0;  // at most 8 digits: no overflow
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// An optional sign, digits, a decimal point and digits, up to the first other character.
double ReadDecimal(const Field& field) {
    std::string_view text = field.Text();
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::size_t end = !text.empty() && text.front() == '-' ? 1 : 0;
    const auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    bool digits = false;
    for (; isDigit(end); ++end) {
        digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        for (++end; isDigit(end); ++end) {
            digits = true;
        }
    }
    double value = 0.0;
    if (digits) {
        std::from_chars(text.data(), text.data() + end, value);
    }
    return value;
}

// "-" in the column makes a value negative; a blank or "+" leaves it positive.
double SignAt(std::string_view line, std::size_t column) {
    return column <= line.size() && line[column - 1] == '-' ? -1.0 : 1.0;
}

std::int32_t Integer(std::string_view line, std::size_t first, std::size_t last) {
    return ReadInteger(TakeField(line, first, last));
}

// Whole degrees or revolutions, then the digits after an implied decimal point.
double WholeAndFraction(std::string_view line, std::size_t wholeFirst, std::size_t wholeLast, std::size_t fractionFirst,
                        std::size_t fractionLast, double fractionScale) {
    return Integer(line, wholeFirst, wholeLast) + Integer(line, fractionFirst, fractionLast) / fractionScale;
}

// The characters of the columns that the line holds.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    return first > line.size() ? std::string_view{} : line.substr(first - 1, last - first + 1);
}

void ReadLine1(std::string_view line, ElementSet& set) {
    set.catnr = ReadCatalogueNumber(Columns(line, 3, 7));
    set.epoch = WholeAndFraction(line, 19, 23, 25, 32, 100000000.0);
    set.xndt2o = SignAt(line, 34) * (Integer(line, 36, 43) / 100000000.0);
    set.bstar = SignAt(line, 54) * Integer(line, 55, 59) * std::pow(10.0, Integer(line, 60, 61) - 5.0);
    set.elset = Integer(line, 65, 68);
}

void ReadLine2(std::string_view line, ElementSet& set) {
    set.xincl = WholeAndFraction(line, 9, 11, 13, 16, 10000.0);
    set.xnodeo = WholeAndFraction(line, 18, 20, 22, 25, 10000.0);
    set.eo = Integer(line, 27, 33) * 1e-7;
    set.omegao = WholeAndFraction(line, 35, 37, 39, 42, 10000.0);
    set.xmo = ReadDecimal(TakeField(line, 44, 51));
    set.xno = WholeAndFraction(line, 53, 54, 56, 63, 100000000.0);
    set.revnum = Integer(line, 64, 68);
}

}  // namespace

bool ParseElementSet(SatelliteCatalogue& catalogue, std::string_view name, std::string_view line1,
                     std::string_view line2, int index) {
    if (index < 0) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= catalogue.entries.size()) {
        catalogue.entries.resize(slot + 1);
        catalogue.selected.resize(slot + 1, 0);
    }
    ElementSet set;
    std::copy_n(name.begin(), std::min(name.size(), kNameLineCharacters), set.name.begin());
    ReadLine1(line1, set);
    ReadLine2(line2, set);
    catalogue.entries[slot] = set;
    return set.catnr != 0;
}

}  // namespace lumok
