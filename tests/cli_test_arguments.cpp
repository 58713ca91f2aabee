#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/decimal_number.h"
#include "cli_test_support.h"
#include "test_case_names.h"

// The argument reader that every subcommand shares.
namespace {

using lumok::CommandOption;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Parsed {
    bool ok = false;
    std::string file;  // empty when none was given
    double lat = kNaN;
    double jd = kNaN;
    int quiet = 0;  // how often the flag was seen
    std::string mode;
};

Parsed Parse(std::vector<std::string> arguments) {
    std::vector<char*> argv = lumok::test::Argv(arguments);
    Parsed parsed;
    const std::array options{
        lumok::NumberOption("--lat", parsed.lat, lumok::NumberRange{-90.0, 90.0}),
        lumok::NumberOption("--jd", parsed.jd, lumok::NumberRange{0.0, 1e7}),
        lumok::FlagOption("--quiet", [&parsed] { ++parsed.quiet; }),
        CommandOption{"--mode",
                      [&parsed](const char* value) {
                          parsed.mode = value;
                          return parsed.mode == "a" || parsed.mode == "b";
                      }},
    };
    const char* file = nullptr;
    parsed.ok = lumok::ParseArguments(static_cast<int>(argv.size()), argv.data(), options, file);
    parsed.file = file == nullptr ? "" : file;
    return parsed;
}

TEST(CommandArguments, FileOptionsAndFlagsInAnyOrder) {
    const Parsed p = Parse({"--quiet", "--lat", "-45.5", "sats.tle", "--mode", "b", "--jd", "2451545.25", "--quiet"});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.file, "sats.tle");
    EXPECT_EQ(p.lat, -45.5);
    EXPECT_EQ(p.jd, 2451545.25);
    EXPECT_EQ(p.quiet, 2);
    EXPECT_EQ(p.mode, "b");
}

TEST(CommandArguments, ALaterValueReplacesAnEarlierOne) {
    const Parsed p = Parse({"--lat", "10", "-", "--lat", "90"});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.file, "-") << "one dash names a file";
    EXPECT_EQ(p.lat, 90.0) << "the largest value itself is taken";
}

TEST(CommandArguments, NoArgumentsLeaveTheFileUnset) {
    const Parsed p = Parse({});
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.file, "");
    EXPECT_TRUE(std::isnan(p.lat));
}

TEST(CommandArguments, Refusals) {
    struct Refusal {
        std::vector<std::string> arguments;
        const char* why;
    };
    const std::vector<Refusal> refusals{
        {{"a.tle", "b.tle"}, "a second file"},
        {{"a.tle", "--speed", "1"}, "an unknown option with a value"},
        {{"a.tle", "--speed"}, "an unknown option without one"},
        {{"a.tle", "--quiet=1"}, "a flag spelt otherwise"},
        {{"a.tle", "--lat"}, "a missing value"},
        {{"a.tle", "--lat", "--jd"}, "an option for a value"},
        {{"a.tle", "--lat", "91"}, "beyond the largest"},
        {{"a.tle", "--lat", "-90.5"}, "beyond the largest, southward"},
        {{"a.tle", "--lat", "45N"}, "not all of it a number"},
        {{"a.tle", "--lat", ""}, "an empty value"},
        {{"a.tle", "--jd", "inf"}, "not finite"},
        {{"a.tle", "--jd", "nan"}, "not a number"},
        {{"a.tle", "--jd", "1e999"}, "out of range"},
        {{"a.tle", "--mode", "c"}, "refused by the option's own check"},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_FALSE(Parse(refusal.arguments).ok) << refusal.why;
    }
}

}  // namespace

namespace {

struct DecimalCase {
    std::string_view what;
    std::string_view text;
    std::optional<double> number;
};

class DecimalNumberTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalNumberTest, ReadsTheWholeTextOrNothing) {
    EXPECT_EQ(lumok::DecimalNumber(GetParam().text), GetParam().number) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalNumberTest,
    testing::Values(DecimalCase{"whole", "16", 16.0}, DecimalCase{"negative fraction", "-12.5", -12.5},
                    DecimalCase{"leading point", ".5", 0.5}, DecimalCase{"plus sign", "+3", 3.0},
                    DecimalCase{"exponent", "1e5", 1e5}, DecimalCase{"negative exponent", "25E-2", 0.25},
                    DecimalCase{"hexadecimal", "0x10", std::nullopt},
                    DecimalCase{"hexadecimal float", "0x1p4", std::nullopt},
                    DecimalCase{"not a number", "nan", std::nullopt}, DecimalCase{"infinite", "inf", std::nullopt},
                    DecimalCase{"negative infinite", "-infinity", std::nullopt}, DecimalCase{"empty", "", std::nullopt},
                    DecimalCase{"leading blank", " 5", std::nullopt}, DecimalCase{"trailing blank", "5 ", std::nullopt},
                    DecimalCase{"two signs", "+-5", std::nullopt}, DecimalCase{"sign alone", "+", std::nullopt},
                    DecimalCase{"beyond a double", "1e999", std::nullopt},
                    DecimalCase{"comma for point", "1,5", std::nullopt}),
    lumok::test::CaseNameFromWhat());

struct RangeCase {
    std::string_view what;
    lumok::NumberRange range;
    std::string_view text;
    std::optional<double> number;
};

class NumberRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(NumberRangeTest, TakesOnlyItsNumbers) { EXPECT_EQ(GetParam().range.Read(GetParam().text), GetParam().number); }

constexpr lumok::NumberRange kAboveZero{0.0, 300000.0, lumok::LowestBound::excluded};
constexpr lumok::NumberRange kWholeHours{0.0, 8784.0, lumok::LowestBound::excluded, lumok::NumberKind::whole};

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberRangeTest,
    testing::Values(RangeCase{"highest included", kAboveZero, "300000", 300000.0},
                    RangeCase{"beyond the highest", kAboveZero, "300000.001", std::nullopt},
                    RangeCase{"lowest excluded", kAboveZero, "0", std::nullopt},
                    RangeCase{"just above the lowest", kAboveZero, "1e-9", 1e-9},
                    RangeCase{"lowest included", lumok::NumberRange{-500.0, 10000.0}, "-500", -500.0},
                    RangeCase{"below the lowest", lumok::NumberRange{-500.0, 10000.0}, "-500.5", std::nullopt},
                    RangeCase{"whole", kWholeHours, "24", 24.0},
                    RangeCase{"whole in an exponent", kWholeHours, "2.4e1", 24.0},
                    RangeCase{"not whole", kWholeHours, "2.5", std::nullopt}),
    lumok::test::CaseNameFromWhat());

TEST(NumberRangeText, SaysTheRangeInFixedNotation) {
    EXPECT_EQ(kAboveZero.Text(), "a number above 0 up to 300000");
    EXPECT_EQ(kWholeHours.Text(), "a whole number above 0 up to 8784");
    EXPECT_EQ((lumok::NumberRange{-0.5, 1e9}.Text()), "a number from -0.5 to 1000000000");
}

}  // namespace
