#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/passes_command.h"
#include "cli_test_support.h"
#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "icalendar_check.h"
#include "orbit/angles.h"
#include "platform/device_clock.h"
#include "platform/message_box.h"
#include "platform/tick_count.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"
#include "test_case_names.h"

// lumok-cli passes, run in-process on the bundled element files.
namespace {

struct PassesRun : lumok::test::CommandRun {
    std::string last;  // the first field of the last line, which the rows leave out
};

PassesRun RunPasses(std::vector<std::string> arguments) {
    PassesRun run{lumok::test::RunCommand(lumok::RunPassesCommand, std::move(arguments)), ""};
    if (!run.rows.empty()) {
        run.last = run.rows.back().empty() ? "" : run.rows.back()[0];
        run.rows.pop_back();
    }
    return run;
}

const std::vector<std::string> kKrakow{"--lat", "50.0614", "--lon", "19.9366", "--alt", "220"};

// The table of the command's run over Krakow, made again by a run of the test's own: the file read
// again and the observer placed as the command places them.
lumok::PredictionTable KrakowTable(lumok::SatelliteCatalogue& catalogue, const char* file,
                                   const lumok::PredictionRequest& request) {
    EXPECT_TRUE(lumok::ReadElementFile(catalogue, file));
    lumok::Observer krakow = lumok::ObserverAt(std::strtod(kKrakow[1].c_str(), nullptr) * lumok::kDegreesToRadians,
                                               std::strtod(kKrakow[3].c_str(), nullptr) * lumok::kDegreesToRadians,
                                               std::strtod(kKrakow[5].c_str(), nullptr) / 1000.0);
    return lumok::RunPrediction(catalogue, request, krakow, lumok::PredictionSink{});
}

std::vector<std::string> Arguments(const std::string& file, const std::string& start, const std::string& hours,
                                   std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{file};
    arguments.insert(arguments.end(), kKrakow.begin(), kKrakow.end());
    arguments.insert(arguments.end(), {"--start", start, "--hours", hours});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(CliPasses, RowsAsTheTableHoldsThem) {
    lumok::SatelliteCatalogue catalogue;
    const PassesRun run =
        RunPasses(Arguments("elements/sample.tle", "2026-08-28 10:00:00", "24", {"--utc-offset", "2"}));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header, "time_utc,index,catalog,name,status,magnitude,flare_angle_deg");
    const lumok::PredictionRequest day{.start = {2026, 8, 28, 10, 0, 0}, .hours = 24, .localOffset = 2.0 / 24.0};
    const lumok::PredictionTable table = KrakowTable(catalogue, "elements/sample.tle", day);
    ASSERT_EQ(run.rows.size(), table.results.size());
    ASSERT_GT(run.rows.size(), 20u);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const std::vector<std::string>& row = run.rows[i];
        const lumok::PredictionResult& result = table.results[i];
        ASSERT_EQ(row.size(), 7u);
        ASSERT_EQ(row[0].size(), 19u);
        EXPECT_EQ(row[0][4], '-');
        EXPECT_EQ(row[0][10], ' ');
        EXPECT_EQ(row[0][13], ':');
        // From 08:00 universal time for a day.
        EXPECT_TRUE(row[0].compare(0, 13, "2026-08-28 08") >= 0 && row[0].compare(0, 13, "2026-08-29 08") <= 0)
            << row[0];
        EXPECT_EQ(std::stoi(row[1]), result.satellite);
        EXPECT_EQ(std::stoi(row[2]), catalogue.entries[static_cast<std::size_t>(result.satellite)].catnr);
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
    lumok::SatelliteCatalogue catalogue;
    testing::internal::CaptureStdout();
    std::vector<std::string> arguments = Arguments("elements/sample.tle", "2026-08-28 08:00:00", "6");
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    const std::uint32_t began = lumok::platform::TickCountMs();
    const int status = lumok::RunPassesCommand(static_cast<int>(argv.size()), argv.data());
    const std::uint32_t took = lumok::platform::TickCountMs() - began;
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    const lumok::PredictionTable table =
        KrakowTable(catalogue, "elements/sample.tle", {.start = {2026, 8, 28, 8, 0, 0}, .hours = 6});
    const std::string expected = "\npasses," + std::to_string(table.passes) + ",elapsed_ms,";
    const std::size_t last = out.rfind(expected);
    ASSERT_NE(last, std::string::npos) << out;
    // The run's own time, in whole milliseconds: no longer than the command took.
    const std::string elapsed = out.substr(last + expected.size());
    ASSERT_GE(elapsed.size(), 2u) << elapsed;
    EXPECT_EQ(elapsed.back(), '\n');
    EXPECT_EQ(elapsed.find_first_not_of("0123456789"), elapsed.size() - 1) << elapsed;
    EXPECT_LE(std::strtoul(elapsed.c_str(), nullptr, 10), took);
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

// The device clock's universal time for the runs without a start.
lumok::platform::CalendarTime EightInTheMorning() { return {2026, 8, 28, 8, 0, 0, 0}; }

struct DefaultStartCase {
    std::string_view what;
    std::vector<std::string> defaulted;  // after the observer
    std::vector<std::string> given;
};

class CliPassesDefaultTest : public testing::TestWithParam<DefaultStartCase> {
protected:
    void SetUp() override { previous_ = lumok::platform::InstallDeviceClock({EightInTheMorning, EightInTheMorning}); }
    void TearDown() override { lumok::platform::InstallDeviceClock(previous_); }

private:
    lumok::platform::DeviceClock previous_{};
};

std::vector<std::vector<std::string>> KrakowRows(const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"elements/sample.tle"};
    arguments.insert(arguments.end(), kKrakow.begin(), kKrakow.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    const PassesRun run = RunPasses(arguments);
    EXPECT_EQ(run.status, 0);
    return run.rows;
}

// Without --start the search begins at the device clock's instant, in the local time of --utc-offset; without
// --hours it spans a day.
TEST_P(CliPassesDefaultTest, RunsAsWithTheStartAndSpanGiven) {
    const std::vector<std::vector<std::string>> defaulted = KrakowRows(GetParam().defaulted);
    ASSERT_FALSE(defaulted.empty());
    EXPECT_EQ(defaulted, KrakowRows(GetParam().given));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliPassesDefaultTest,
    testing::Values(DefaultStartCase{"now for a day", {}, {"--start", "2026-08-28 08:00:00", "--hours", "24"}},
                    DefaultStartCase{
                        "now for six hours", {"--hours", "6"}, {"--start", "2026-08-28 08:00:00", "--hours", "6"}},
                    DefaultStartCase{"now two hours east",
                                     {"--utc-offset", "2"},
                                     {"--start", "2026-08-28 10:00:00", "--hours", "24", "--utc-offset", "2"}},
                    DefaultStartCase{"now across midnight westward",
                                     {"--utc-offset", "-9.5", "--hours", "3"},
                                     {"--start", "2026-08-27 22:30:00", "--hours", "3", "--utc-offset", "-9.5"}},
                    DefaultStartCase{"a start given for a day",
                                     {"--start", "2026-08-29 00:00:00"},
                                     {"--start", "2026-08-29 00:00:00", "--hours", "24"}}),
    lumok::test::CaseNameFromWhat());

}  // namespace

namespace {

using lumok::test::CalendarEvent;
using lumok::test::ParseCalendar;
using lumok::test::ParsedCalendar;

const std::string kDetailsHeader =
    "time_utc,index,catalog,name,status,magnitude,flare_angle_deg,aos_utc,aos_az_deg,tca_utc,max_el_deg,los_utc,"
    "los_az_deg,visible_from_utc,visible_to_utc,brightest_mag,in_progress,antenna";

// Rise, culmination and set in time order about the search's instant, the pass's highest elevation
// above the horizon, the visible part within the pass, and the flag only on passes cut by the span.
TEST(CliPasses, DetailsFollowEachRow) {
    lumok::SatelliteCatalogue catalogue;
    const PassesRun run =
        RunPasses(Arguments("elements/sample.tle", "2026-08-28 20:00:00", "12", {"--utc-offset", "2", "--details"}));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header, kDetailsHeader);
    const lumok::PredictionRequest night{.start = {2026, 8, 28, 20, 0, 0}, .hours = 12, .localOffset = 2.0 / 24.0};
    ASSERT_EQ(run.rows.size(), KrakowTable(catalogue, "elements/sample.tle", night).results.size());
    ASSERT_GT(run.rows.size(), 20u);
    int cut = 0;
    int visible = 0;
    for (const std::vector<std::string>& row : run.rows) {
        ASSERT_EQ(row.size(), 18u);
        const std::string& time = row[0];
        const std::string& aos = row[7];
        const std::string& tca = row[9];
        const std::string& los = row[11];
        EXPECT_LE(aos, time);
        EXPECT_LE(aos, tca);
        EXPECT_LE(tca, los);
        EXPECT_GE(los, time);
        EXPECT_GE(aos, "2026-08-28 18:00:00");
        EXPECT_LE(los, "2026-08-29 06:00:00");
        const double azimuth = std::strtod(row[8].c_str(), nullptr);
        EXPECT_TRUE(azimuth >= 0.0 && azimuth < 360.0) << row[8];
        const double highest = std::strtod(row[10].c_str(), nullptr);
        EXPECT_TRUE(highest > 0.0 && highest <= 90.0) << row[10];
        if (!row[13].empty()) {
            EXPECT_GE(row[13], aos);
            EXPECT_LE(row[13], row[14]);
            EXPECT_LE(row[14], los);
            ++visible;
        } else {
            EXPECT_EQ(row[14], "");
            EXPECT_EQ(row[15], "");
        }
        const std::string& inProgress = row[16];
        EXPECT_TRUE(inProgress.empty() || inProgress == "start" || inProgress == "end" || inProgress == "start end")
            << inProgress;
        if (inProgress.find("start") != std::string::npos) {
            EXPECT_EQ(aos, "2026-08-28 18:00:00");
            ++cut;
        }
        if (inProgress.find("end") != std::string::npos) {
            EXPECT_EQ(los, "2026-08-29 06:00:00");
            ++cut;
        }
        EXPECT_EQ(row[17], "");
    }
    EXPECT_GT(cut, 0);
    EXPECT_GT(visible, 0);
    EXPECT_EQ(run.last, "passes");
}

TEST(CliPasses, AFlaresDetailsAreItsInstantMagnitudeAndAntenna) {
    const PassesRun run =
        RunPasses(Arguments("elements/iridium.tle", "2026-08-28 00:00:00", "48", {"--flares", "--details"}));
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.rows.empty());
    for (const std::vector<std::string>& row : run.rows) {
        ASSERT_EQ(row.size(), 18u);
        EXPECT_EQ(row[9], row[0]);
        EXPECT_EQ(row[15], row[5]);
        EXPECT_TRUE(row[17] == "Front" || row[17] == "Left" || row[17] == "Right") << row[17];
        for (const int empty : {7, 8, 10, 11, 12, 13, 14, 16}) {
            EXPECT_EQ(row[static_cast<std::size_t>(empty)], "") << empty;
        }
    }
}

const std::vector<std::string> kCalendarOfKrakowLocalTime{"--utc-offset", "2", "--format", "ics"};

std::string CalendarOutput(std::vector<std::string> arguments) {
    std::vector<char*> argv = lumok::test::Argv(arguments);
    testing::internal::CaptureStdout();
    const int status = lumok::RunPassesCommand(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    return out;
}

// The rows' passes as a calendar that validates: one event per pass, from its rise to its set,
// named by the satellite and its highest elevation; the same pass keeps its UID in a run from
// another start.
TEST(CliPasses, ACalendarOfThePasses) {
    lumok::SatelliteCatalogue catalogue;
    const std::string text =
        CalendarOutput(Arguments("elements/sample.tle", "2026-08-28 20:00:00", "12", kCalendarOfKrakowLocalTime));
    const lumok::PredictionRequest night{.start = {2026, 8, 28, 20, 0, 0}, .hours = 12, .localOffset = 2.0 / 24.0};
    const std::size_t count = KrakowTable(catalogue, "elements/sample.tle", night).results.size();
    const ParsedCalendar calendar = ParseCalendar(text);
    ASSERT_EQ(calendar.events.size(), count);
    const PassesRun rows =
        RunPasses(Arguments("elements/sample.tle", "2026-08-28 20:00:00", "12", {"--utc-offset", "2", "--details"}));
    ASSERT_EQ(static_cast<int>(rows.rows.size()), count);
    std::set<std::string> uids;
    for (std::size_t i = 0; i < calendar.events.size(); ++i) {
        const CalendarEvent& event = calendar.events[i];
        const std::vector<std::string>& row = rows.rows[i];
        const auto basic = [](std::string t) {
            return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2) + 'T' + t.substr(11, 2) + t.substr(14, 2) +
                   t.substr(17, 2) + 'Z';
        };
        EXPECT_EQ(event.Value("DTSTART"), basic(row[7]));
        if (row[11] != row[7]) {
            EXPECT_EQ(event.Value("DTEND"), basic(row[11]));
        }
        const std::string summary = lumok::test::UnescapedText(event.Value("SUMMARY"));
        EXPECT_THAT(summary, testing::StartsWith(row[3]));
        const long highest = std::lround(std::strtod(row[10].c_str(), nullptr));
        EXPECT_THAT(summary, testing::HasSubstr(std::to_string(highest) + "°"));
        const std::string description = lumok::test::UnescapedText(event.Value("DESCRIPTION"));
        EXPECT_THAT(description, testing::HasSubstr(row[9] + " UTC"));
        EXPECT_THAT(description, testing::HasSubstr(row[10]));
        EXPECT_TRUE(uids.insert(event.Value("UID")).second) << event.Value("UID");
    }
    EXPECT_EQ(calendar.lines[1], "VERSION:2.0");

    // An hour earlier: the passes of both spans have the same UIDs.
    const ParsedCalendar earlier = ParseCalendar(
        CalendarOutput(Arguments("elements/sample.tle", "2026-08-28 19:00:00", "12", kCalendarOfKrakowLocalTime)));
    int shared = 0;
    for (const CalendarEvent& event : earlier.events) {
        shared += static_cast<int>(uids.count(event.Value("UID")));
    }
    EXPECT_GT(shared, count / 2);
}

TEST(CliPasses, ACalendarOfTheFlares) {
    lumok::SatelliteCatalogue catalogue;
    const ParsedCalendar calendar = ParseCalendar(CalendarOutput(
        Arguments("elements/iridium.tle", "2026-08-28 00:00:00", "48", {"--flares", "--format", "ics"})));
    const lumok::PredictionRequest flares{.start = {2026, 8, 28, 0, 0, 0}, .hours = 48, .flares = 1};
    ASSERT_EQ(calendar.events.size(), KrakowTable(catalogue, "elements/iridium.tle", flares).results.size());
    ASSERT_FALSE(calendar.events.empty());
    for (const CalendarEvent& event : calendar.events) {
        EXPECT_THAT(lumok::test::UnescapedText(event.Value("SUMMARY")), testing::HasSubstr("flare"));
        EXPECT_THAT(event.Value("UID"), testing::StartsWith("flare-"));
        EXPECT_THAT(lumok::test::UnescapedText(event.Value("DESCRIPTION")), testing::HasSubstr("M.M.A."));
    }
}

TEST(CliPasses, AFormatItDoesNotWriteIsAUsageError) {
    for (const char* format : {"xml", "", "CSV"}) {
        const PassesRun run =
            RunPasses(Arguments("elements/sample.tle", "2026-08-28 08:00:00", "2", {"--format", format}));
        EXPECT_EQ(run.status, 2) << format;
    }
    EXPECT_EQ(RunPasses(Arguments("elements/sample.tle", "2026-08-28 08:00:00", "2", {"--format", "csv"})).status, 0);
}

}  // namespace
