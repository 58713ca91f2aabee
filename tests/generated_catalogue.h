#pragma once

// Catalogues of many thousand satellites made from a few real element sets, for tests and benchmarks
// of what today's groups hold. Copy k of a set has its node and mean anomaly turned by k steps, so
// the copies spread over the sky; the copies are numbered from 100000 on (Alpha-5 in two-line form).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "timecal/julian_date.h"

namespace lumok::test {

enum class GeneratedFormat { twoLine, ommCsv };

inline constexpr std::int32_t kFirstGeneratedNumber = 100000;
// Both steps come back to their start only after 3600 copies (73 and 137 full turns), so up to
// that number the copies of one base differ.
inline constexpr double kNodeStepDegrees = 7.3;
inline constexpr double kAnomalyStepDegrees = 13.7;

namespace generated {

struct BaseSet {
    std::string name;
    std::string line1;
    std::string line2;
};

// Grouping goes by count alone, so each set needs its name line; blank lines and carriage returns
// are dropped first. Of seven remaining lines the first six give two sets and the seventh is
// ignored.
inline std::vector<BaseSet> BaseSets(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(begin, end - begin));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        // After a last line without a newline this is one past the size, which ends the loop.
        begin = end + 1;
    }
    std::vector<BaseSet> sets;
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        sets.push_back({lines[i], lines[i + 1], lines[i + 2]});
    }
    if (sets.empty()) {
        throw std::invalid_argument("no named two-line set in the base text");
    }
    return sets;
}

// 350 degrees turned by 2 steps of 7.3 is 364.6, which wraps to 4.6.
inline double Turned(double degrees, double step, int copy) { return std::fmod(degrees + step * copy, 360.0); }

// Alpha-5: a letter other than I and O for the ten-thousands from 10 on, then four digits.
inline std::string Alpha5(std::int32_t number) {
    // The 24 letters cover 10 to 33: 123456 has index 12 - 10 = 2 and becomes C3456, and 339999
    // reaches Z at the last index.
    constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    if (number < kFirstGeneratedNumber || number > 339999) {
        throw std::out_of_range("a two-line catalogue number from 100000 to 339999");
    }
    const char letter = kLetters[static_cast<std::size_t>(number / 10000 - 10)];
    // Adding 10000 and cutting the leading 1 keeps the zeros: 100007 gives 10007, then 0007.
    const std::string digits = std::to_string(10000 + number % 10000).substr(1);
    return letter + digits;
}

// Digits count their value and a minus sign counts 1, modulo 10. The sum stops before the 69th
// column, so the old checksum there has no effect.
inline char Checksum(std::string_view line) {
    int sum = 0;
    for (std::size_t i = 0; i < 68 && i < line.size(); ++i) {
        const char c = line[i];
        sum += c >= '0' && c <= '9' ? c - '0' : c == '-' ? 1 : 0;
    }
    return static_cast<char>('0' + sum % 10);
}

// The width pads on the left and never cuts: 4.6 with width 8 and 4 decimals becomes two spaces
// and 4.6000.
inline std::string Fixed(double value, int width, int decimals) {
    std::string text(static_cast<std::size_t>(width) + 32, '\0');
    const int n = std::snprintf(text.data(), text.size(), "%*.*f", width, decimals, value);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

inline std::string TwoLineCopy(const BaseSet& base, std::int32_t number, int copy) {
    std::string line1 = base.line1;
    std::string line2 = base.line2;
    // Padding to 69 columns keeps the fixed offsets below valid for short lines and gives the
    // checksum its place at index 68.
    line1.resize(69, ' ');
    line2.resize(69, ' ');
    const std::string columns = Alpha5(number);
    line1.replace(2, 5, columns);
    line2.replace(2, 5, columns);
    line2.replace(17, 8, Fixed(Turned(std::stod(line2.substr(17, 8)), kNodeStepDegrees, copy), 8, 4));
    line2.replace(43, 8, Fixed(Turned(std::stod(line2.substr(43, 8)), kAnomalyStepDegrees, copy), 8, 4));
    line1[68] = Checksum(line1);
    line2[68] = Checksum(line2);
    std::string name = base.name.substr(0, 24);
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name + " " + std::to_string(copy) + "\n" + line1 + "\n" + line2 + "\n";
}

// The epoch yyddd.dddddddd as an OMM date and time, to the microsecond.
inline std::string OmmEpoch(double epoch) {
    const int yy = static_cast<int>(epoch / 1000.0);
    const int year = yy < 57 ? 2000 + yy : 1900 + yy;
    const double dayOfYear = epoch - yy * 1000.0;
    const double wholeDay = std::floor(dayOfYear);
    int y = 0, month = 0, day = 0;
    // Day 1 is January 1, hence the minus 1; noon keeps rounding away from the date change. Epoch
    // 24061.5 is day 61, 60 days after 2024-01-01, so March 1, and the fraction .5 gives 12:00:00.
    CalendarFromJulianDate(JulianDateFromCalendar(year, 1, 1, 12, 0, 0) + (wholeDay - 1.0), y, month, day);
    const long long micros = std::llround((dayOfYear - wholeDay) * 86400e6);
    std::string text(64, '\0');
    const int n =
        std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02lld:%02lld:%02lld.%06lld", y, month, day,
                      micros / 3600000000LL, micros / 60000000LL % 60, micros / 1000000LL % 60, micros % 1000000LL);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

inline std::string Exponential(double value) {
    std::string text(32, '\0');
    const int n = std::snprintf(text.data(), text.size(), "%.5E", value);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// The order of the fields must match the header row in GeneratedCatalogueText. The number is
// written in plain digits, so the Alpha-5 limit does not apply here.
inline std::string OmmCopy(const SatelliteCatalogue& bases, std::size_t set, std::int32_t number, int copy) {
    const ElementSet& e = bases.entries[set];
    std::string name(e.name.data());
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    // The row has no quotes, so a comma in the name would shift the later columns.
    for (char& c : name) {
        c = c == ',' ? ' ' : c;
    }
    return name + " " + std::to_string(copy) + ",2000-001A," + OmmEpoch(e.epoch) + "," + Fixed(e.xno, 0, 8) + "," +
           Fixed(e.eo, 0, 7) + "," + Fixed(e.xincl, 0, 4) + "," +
           Fixed(Turned(e.xnodeo, kNodeStepDegrees, copy), 0, 4) + "," + Fixed(e.omegao, 0, 4) + "," +
           Fixed(Turned(e.xmo, kAnomalyStepDegrees, copy), 0, 4) + ",0,U," + std::to_string(number) + "," +
           std::to_string(e.elset) + "," + std::to_string(e.revnum) + "," + Exponential(e.bstar) + "," +
           Fixed(e.xndt2o, 0, 8) + ",0\n";
}

}  // namespace generated

// `count` sets made from the named two-line sets of `baseText`, taken in turn: set i is a copy of base
// i % bases, turned i / bases steps, numbered kFirstGeneratedNumber + i.
inline std::string GeneratedCatalogueText(std::string_view baseText, int count, GeneratedFormat format) {
    const std::vector<generated::BaseSet> bases = generated::BaseSets(baseText);
    SatelliteCatalogue parsed;
    if (format == GeneratedFormat::ommCsv) {
        std::string named;
        for (const generated::BaseSet& base : bases) {
            named += base.name + "\n" + base.line1 + "\n" + base.line2 + "\n";
        }
        // OmmCopy uses a base's index for the parsed entries too, so a base that fails to load
        // would break the pairing.
        if (LoadElementText(parsed, named) != static_cast<int>(bases.size())) {
            throw std::invalid_argument("a base set that does not load");
        }
    }
    std::string text =
        format == GeneratedFormat::ommCsv
            ? "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
              "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
              "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n"
            : "";
    // With 3 bases, i = 7 takes base 1, copy 2 and number 100007. Two-line output throws at i =
    // 240000, where the number passes 339999.
    for (int i = 0; i < count; ++i) {
        const std::size_t set = static_cast<std::size_t>(i) % bases.size();
        const int copy = i / static_cast<int>(bases.size());
        const std::int32_t number = kFirstGeneratedNumber + i;
        text += format == GeneratedFormat::ommCsv ? generated::OmmCopy(parsed, set, number, copy)
                                                  : generated::TwoLineCopy(bases[set], number, copy);
    }
    return text;
}

inline std::string GeneratedCatalogueFromFile(const std::string& basePath, int count, GeneratedFormat format) {
    std::ifstream file(basePath, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + basePath);
    }
    const std::string base{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return GeneratedCatalogueText(base, count, format);
}

}  // namespace lumok::test
