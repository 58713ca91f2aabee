#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli/passes_command.h"
#include "cli_test_support.h"
#include "elements/satellite_catalogue.h"
#include "platform/message_box.h"
#include "predict/prediction_table.h"
#include "sky/observer.h"

// lumok-cli passes, run in-process on the bundled element files.
namespace {

struct PassesRun : lumok::test::CommandRun {
    std::string last;  // the first field of the last line, which the rows leave out
};

PassesRun RunPasses(std::vector<std::string> arguments) {
    const lumok::Observer saved = lumok::observer;
    PassesRun run{lumok::test::RunCommand(lumok::RunPassesCommand, std::move(arguments)), ""};
    if (!run.rows.empty()) {
        run.last = run.rows.back().empty() ? "" : run.rows.back()[0];
        run.rows.pop_back();
    }
    lumok::observer = saved;
    return run;
}

const std::vector<std::string> kKrakow{"--lat", "50.0614", "--lon", "19.9366", "--alt", "220"};

std::vector<std::string> Arguments(const std::string& file, const std::string& start, const std::string& hours,
                                   std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{file};
    arguments.insert(arguments.end(), kKrakow.begin(), kKrakow.end());
    arguments.insert(arguments.end(), {"--start", start, "--hours", hours});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(CliPasses, RowsAsTheTableHoldsThem) {
    const PassesRun run = RunPasses(Arguments("elements/sample.tle", "2026-08-28 10:00:00", "24", {"--utc-offset", "2"}));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header, "time_utc,index,catalog,name,status,magnitude,flare_angle_deg");
    ASSERT_EQ(static_cast<int>(run.rows.size()), lumok::predictionTable.count);
    ASSERT_GT(run.rows.size(), 20u);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const std::vector<std::string>& row = run.rows[i];
        const lumok::PredictionResult& result = lumok::predictionTable.results[i];
        ASSERT_EQ(row.size(), 7u);
        ASSERT_EQ(row[0].size(), 19u);
        EXPECT_EQ(row[0][4], '-');
        EXPECT_EQ(row[0][10], ' ');
        EXPECT_EQ(row[0][13], ':');
        // From 08:00 universal time for a day.
        EXPECT_TRUE(row[0].compare(0, 13, "2026-08-28 08") >= 0 && row[0].compare(0, 13, "2026-08-29 08") <= 0)
            << row[0];
        EXPECT_EQ(std::stoi(row[1]), result.satellite);
        EXPECT_EQ(std::stoi(row[2]), lumok::catalogue.entries[static_cast<std::size_t>(result.satellite)].catnr);
        EXPECT_TRUE(row[4] == "Eclipsed" || row[4] == "In sun" || row[4] == "Visible") << row[4];
        if (row[4] != "Visible") {
            EXPECT_EQ(row[5], "");
        }
        EXPECT_EQ(row[6], "");
    }
    EXPECT_EQ(run.rows[0][3], "ISS (ZARYA)");
    EXPECT_EQ(run.last, "passes");
}

TEST(CliPasses, TheLastLineGivesPassesAndTime) {
    testing::internal::CaptureStdout();
    std::vector<std::string> arguments = Arguments("elements/sample.tle", "2026-08-28 08:00:00", "6");
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    const int status = lumok::RunPassesCommand(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    const std::string expected = "passes," + std::to_string(lumok::predictionTable.passes) + ",elapsed_ms," +
                                 std::to_string(lumok::predictionTable.elapsedMs) + "\n";
    ASSERT_GE(out.size(), expected.size());
    EXPECT_EQ(out.substr(out.size() - expected.size()), expected);
}

TEST(CliPasses, VisibleOnlyBrighterThanTheLimit) {
    const PassesRun run =
        RunPasses(Arguments("elements/sample.tle", "2026-08-28 08:00:00", "72", {"--visible", "--max-mag", "3"}));
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.rows.empty());
    for (const std::vector<std::string>& row : run.rows) {
        EXPECT_EQ(row[4], "Visible");
        ASSERT_FALSE(row[5].empty());
        EXPECT_LT(std::strtod(row[5].c_str(), nullptr), 3.0);
    }
}

TEST(CliPasses, FlaresGiveMagnitudeAndAngle) {
    const PassesRun run = RunPasses(Arguments("elements/iridium.tle", "2026-08-28 00:00:00", "48", {"--flares"}));
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.rows.empty());
    for (const std::vector<std::string>& row : run.rows) {
        EXPECT_EQ(row[4], "Flare");
        EXPECT_FALSE(row[5].empty());
        const double angle = std::strtod(row[6].c_str(), nullptr);
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 5.0);
    }
}

TEST(CliPasses, UsageAndFileErrors) {
    const lumok::platform::MessageBoxRecorder quiet;
    const std::vector<std::vector<std::string>> usage{
        {},
        {"elements/sample.tle", "--lat", "50", "--lon", "19", "--alt", "0", "--hours", "2"},  // no start
        Arguments("elements/sample.tle", "2026-08-28 08:00:00", "-1"),
        Arguments("elements/sample.tle", "2026-08-28 08:00:00", "two"),
        Arguments("elements/sample.tle", "2026-08-28", "2"),
        Arguments("elements/sample.tle", "2026-13-28 08:00:00", "2"),
        Arguments("elements/sample.tle", "1500-01-01 08:00:00", "2"),
        // Days the month does not have: no silent start in the next month.
        Arguments("elements/sample.tle", "2024-02-31 23:59:59", "2"),
        Arguments("elements/sample.tle", "2023-02-29 00:00:00", "2"),
        Arguments("elements/sample.tle", "2026-04-31 00:00:00", "2"),
        Arguments("elements/sample.tle", "2026-08-28 08:00:00x", "2"),
        Arguments("elements/sample.tle", "2026-08-28 08:00:00", "2", {"--max-mag"}),
        Arguments("elements/sample.tle", "2026-08-28 08:00:00", "2", {"--utc-offset", "east"}),
        Arguments("elements/sample.tle", "2026-08-28 08:00:00", "2", {"--frobnicate", "1"}),
        Arguments("elements/sample.tle", "2026-08-28 08:00:00", "2", {"another.tle"}),
    };
    for (const std::vector<std::string>& arguments : usage) {
        EXPECT_EQ(RunPasses(arguments).status, 2) << (arguments.empty() ? "" : arguments.back());
    }
    EXPECT_EQ(RunPasses(Arguments("no/such/file.tle", "2026-08-28 08:00:00", "2")).status, 1);
    EXPECT_EQ(RunPasses(Arguments("elements/sample.tle", "2024-02-29 23:59:59", "1")).status, 0) << "a leap day";
}

}  // namespace
