#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/elements_command.h"
#include "cli/ephemeris_command.h"
#include "cli/look_command.h"
#include "cli/passes_command.h"
#include "cli_test_support.h"
#include "generated_catalogue.h"
#include "platform_test_files.h"
#include "test_case_names.h"

namespace {

using lumok::test::CommandRun;
using lumok::test::RunCommand;

const std::string kFixtures = std::string(LUMOK_TEST_DATA) + "/elements/";
const std::string kSample = "elements/sample.tle";  // beside the programs, where the tests run

struct CommandCase {
    std::string_view what;
    int (*command)(int argc, char** argv);
    std::vector<std::string> options;  // after the file
    std::size_t nameColumn;            // not compared: two-line names are padded with blanks
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.what; }

CommandRun RunOn(const CommandCase& c, const std::string& file) {
    std::vector<std::string> arguments{file};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    return RunCommand(c.command, arguments);
}

bool SameValue(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA);
    const double y = std::strtod(b.c_str(), &endB);
    // The two forms differ only below the two-line columns' last digits.
    return *endA == '\0' && *endB == '\0' && std::fabs(x - y) <= 1e-6 * std::max(1.0, std::fabs(x));
}

class OmmCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(OmmCommandTest, ReadsOmmFilesLikeTheTwoLineFile) {
    const CommandCase& c = GetParam();
    const CommandRun twoLine = RunOn(c, kSample);
    ASSERT_EQ(twoLine.status, 0);
    ASSERT_GT(twoLine.rows.size(), 10u);
    for (const std::string omm : {"sample_omm.csv", "sample_omm.json"}) {
        const CommandRun run = RunOn(c, kFixtures + omm);
        ASSERT_EQ(run.status, 0) << omm;
        EXPECT_EQ(run.header, twoLine.header);
        ASSERT_EQ(run.rows.size(), twoLine.rows.size()) << omm;
        for (std::size_t r = 0; r < run.rows.size(); ++r) {
            ASSERT_EQ(run.rows[r].size(), twoLine.rows[r].size()) << omm << " row " << r;
            for (std::size_t f = 0; f < run.rows[r].size(); ++f) {
                if (f != c.nameColumn) {
                    EXPECT_TRUE(SameValue(run.rows[r][f], twoLine.rows[r][f]))
                        << omm << " row " << r << " field " << f << ": " << run.rows[r][f] << " vs "
                        << twoLine.rows[r][f];
                }
            }
        }
    }
}

const std::vector<std::string> kKrakow{"--lat", "50.0614", "--lon", "19.9366", "--alt", "220"};

std::vector<std::string> At(std::vector<std::string> more) {
    std::vector<std::string> options = kKrakow;
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

INSTANTIATE_TEST_SUITE_P(Commands, OmmCommandTest,
                         testing::Values(CommandCase{"elements", lumok::RunElementsCommand, {}, 2},
                                         CommandCase{"ephemeris", lumok::RunEphemerisCommand, {}, 2},
                                         CommandCase{"look", lumok::RunLookCommand, At({"--jd", "2461281.0"}), 99},
                                         CommandCase{"passes", lumok::RunPassesCommand,
                                                     At({"--start", "2026-08-28 10:00:00", "--hours", "12"}), 3}),
                         lumok::test::CaseNameFromWhat());

// Today's groups hold thousands of sets: every command reads every one of them.
TEST(CliLargeCatalogue, EveryCommandReadsEverySetOfAGroup) {
    constexpr int kSets = 2041;
    const std::filesystem::path folder = lumok::test::MakeTemporaryFolder("lumok-cli-group");
    for (const lumok::test::GeneratedFormat format :
         {lumok::test::GeneratedFormat::twoLine, lumok::test::GeneratedFormat::ommCsv}) {
        const std::filesystem::path file = folder / "group.txt";
        lumok::test::WriteFile(file,
                               lumok::test::GeneratedCatalogueFromFile(kFixtures + "standard_crlf.tle", kSets, format));
        const CommandRun elements = RunCommand(lumok::RunElementsCommand, {file.string()});
        ASSERT_EQ(elements.status, 0);
        ASSERT_EQ(elements.rows.size(), static_cast<std::size_t>(kSets));
        EXPECT_EQ(elements.rows.back()[1], std::to_string(lumok::test::kFirstGeneratedNumber + kSets - 1));
        const CommandRun look = RunCommand(lumok::RunLookCommand, At({file.string(), "--jd", "2454735.0"}));
        EXPECT_EQ(look.status, 0);
        const auto satelliteRows = std::ranges::count_if(look.rows, [](const auto& row) { return !row[1].empty(); });
        EXPECT_EQ(satelliteRows, kSets) << "a row for each satellite besides the sun, the moon and the planets";
    }
    std::filesystem::remove_all(folder);
}

TEST(CliAlpha5, CatalogueNumbersArePrintedInFull) {
    const CommandRun run = RunCommand(lumok::RunElementsCommand, {kFixtures + "alpha5.tle"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 3u);
    EXPECT_EQ(run.rows[0][1], "100001");
    EXPECT_EQ(run.rows[1][1], "25544");
    EXPECT_EQ(run.rows[2][1], "339999");
}

}  // namespace
