#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "elements/element_loader.h"
#include "elements/line_reader.h"
#include "elements/satellite_catalogue.h"

namespace lumok::test {

// The element files under tests/data.
inline const std::filesystem::path kElementFixtures = std::filesystem::path(LUMOK_TEST_DATA) / "elements";

// The ISS set that commonly illustrates the two-line format (epoch 2008, day 264.51782528).
inline constexpr std::string_view kIssName = "ISS (ZARYA)";
inline constexpr std::string_view kIssLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
inline constexpr std::string_view kIssLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Spacetrack Report No. 3's test sets as the report prints them: no checksums, and 11801's lines
// end after their last element.
inline constexpr std::string_view kSgpTestLine1 =
    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    8";
inline constexpr std::string_view kSgpTestLine2 =
    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  105";
inline constexpr std::string_view kSdpTestLine1 = "1 11801U          80230.29629788  .01431103  00000-0  14311-1";
inline constexpr std::string_view kSdpTestLine2 = "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848";

inline std::string Group(std::string_view name, std::string_view line1, std::string_view line2,
                         std::string_view end = "\r\n") {
    std::string text;
    for (const std::string_view line : {name, line1, line2}) {
        text.append(line).append(end);
    }
    return text;
}

inline std::string WithCatalogueNumber(std::string_view line, int catnr) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", catnr % 100000);
    return std::string(line).replace(2, 5, number, 5);
}

// A group of exactly `bytes` bytes (at least 162 plus three line ends): a 24-character name and
// line 2 padded with blanks, past column 79 when the group is long.
inline std::string SizedGroup(int catnr, std::size_t bytes, std::string_view end = "\r\n") {
    std::string name = "SAT " + std::to_string(catnr);
    name.resize(24, ' ');
    std::string line2(kIssLine2);
    line2.append(bytes - 24 - 2 * line2.size() - 3 * end.size(), ' ');
    return Group(name, WithCatalogueNumber(kIssLine1, catnr), line2, end);
}

// Groups numbered first, first + 1, ...
inline std::string SizedGroups(int count, std::size_t bytes, int first = 1) {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        text += SizedGroup(i, bytes);
    }
    return text;
}

inline std::string_view NameOf(const ElementSet& set) { return LineText(set.name); }

// Every test starts from an empty catalogue of its own.
class CatalogueTest : public testing::Test {
protected:
    const ElementSet& Entry(int index) const { return catalogue_.entries.at(static_cast<std::size_t>(index)); }

    SatelliteCatalogue catalogue_;
};

}  // namespace lumok::test
