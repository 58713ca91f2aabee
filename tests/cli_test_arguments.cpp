#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli_test_support.h"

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
