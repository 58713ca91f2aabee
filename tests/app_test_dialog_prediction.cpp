// The "Prediction" dialog over the bundled sample, driven through the real window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/prediction_results.h"
#include "app_test_dialog_support.h"
#include "cli_test_support.h"
#include "elements/satellite_catalogue.h"
#include "icalendar_check.h"
#include "orbit/angles.h"
#include "platform/file_save_dialog.h"
#include "platform_test_files.h"
#include "predict/pass_details.h"
#include "predict/pass_details_table.h"
#include "predict/prediction_csv.h"
#include "predict/prediction_table.h"
#include "predict/step_status.h"
#include "sky/magnitude_marker.h"
#include "timecal/calendar_text.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

enum : int {
    kHours = 1000,
    kSatellitesBar = 1017,
    kTenthsBar = 1018,
    kDate = 1020,
    kList = 1024,
    kPredict = 1027,
    kTime = 1030
};

using Rows = std::vector<std::vector<std::string>>;

// "Predict", and the search's end: the button reads "Stop" until then, while the window goes on.
bool SearchToTheEnd() {
    return platform::ClickDialogControl(kPredict) &&
           platform::ProcessEventsUntil([] { return Text(kPredict) == "Predict"; }, 120000);
}

// Needs the open dialog. The six columns are the name, the local time, the status, the magnitude,
// the flare angle and the satellite's catalogue index; no rows give an empty result.
Rows ListRows() {
    Rows rows;
    for (int row = 0; row < platform::RowCount(kList); ++row) {
        std::vector<std::string>& texts = rows.emplace_back();
        for (int column = 0; column < 6; ++column) {
            texts.push_back(platform::RowText(kList, row, column));
        }
    }
    return rows;
}

class PredictionDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        OpenSample();
        ASSERT_EQ(session_.catalogue.count, 22);
        // The ISS and NOAA 15 only, over the default observer.
        std::ranges::fill(session_.catalogue.selected, 0);
        session_.catalogue.selected[0] = 1;
        session_.catalogue.selected[1] = 1;
        session_.prediction = PredictionResults{};
    }

    void TearDown() override {
        session_.prediction = PredictionResults{};
        DialogTest::TearDown();
    }

    // "Predict" over the hours from the pickers' default, the present local time; the rows as the search left them.
    Rows Predict(const char* hours, int* satellites = nullptr, int* tenths = nullptr) {
        Rows rows;
        RunDialogCommand(kPredictCommand, [&] {
            platform::PasteIntoDialogControl(kHours, hours);
            EXPECT_TRUE(SearchToTheEnd());
            rows = ListRows();
            if (satellites) {
                *satellites = platform::ProgressValue(kSatellitesBar);
            }
            if (tenths) {
                *tenths = platform::ProgressValue(kTenthsBar);
            }
            platform::ClickDialogControl(platform::kCancelCommand);
        });
        return rows;
    }

    // Opens the dialog without searching, so the rows come only from the results kept in memory.
    Rows Reopen() {
        Rows rows;
        RunDialogCommand(kPredictCommand, [&rows] {
            rows = ListRows();
            platform::ClickDialogControl(platform::kCancelCommand);
        });
        return rows;
    }
};

TEST_F(PredictionDialogTest, OpensWithTwoHoursFromNow) {
    std::string hours;
    platform::PickerDate date;
    platform::PickerTime time;
    RunDialogCommand(kPredictCommand, [&] {
        hours = Text(kHours);
        date = platform::PickedDate(kDate);
        time = platform::PickedTime(kTime);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_EQ(hours, "2");
    // The device clock's local time: two hours ahead of 12:00 UT.
    EXPECT_EQ(date, (platform::PickerDate{2026, 8, 28}));
    EXPECT_EQ(time, (platform::PickerTime{14, 0, 0}));
}

TEST_F(PredictionDialogTest, TheSearchListsNewestFirstAndAReopeningShowsTheSameRows) {
    int satellites = 0, tenths = 0;
    const Rows searched = Predict("24", &satellites, &tenths);
    const PredictionTable& table = session_.prediction.table;
    ASSERT_GE(table.results.size(), 4u);
    EXPECT_EQ(satellites, 22);
    EXPECT_EQ(tenths, 10);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_THAT(messages_[0].text, StartsWith("Number of passes " + std::to_string(table.passes) + " calculated in "));
    EXPECT_EQ(messages_[0].caption, "Search result");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::none);

    ASSERT_EQ(searched.size(), table.results.size());
    // Row r shows result count - 1 - r: the times fall from the top down within each satellite.
    const PredictionResult& newest = table.results.back();
    EXPECT_EQ(searched[0][5], std::to_string(newest.satellite));

    const Rows reopened = Reopen();
    ASSERT_EQ(reopened.size(), searched.size());
    for (std::size_t row = 0; row < searched.size(); ++row) {
        // The search put two blanks after the name; the opening does not.
        EXPECT_EQ(searched[row][0], reopened[row][0] + "  ") << row;
        for (std::size_t column = 1; column < 6; ++column) {
            EXPECT_EQ(searched[row][column], reopened[row][column]) << row << "," << column;
        }
    }
    EXPECT_THAT(reopened.back()[0], StartsWith("ISS (ZARYA)"));
    EXPECT_THAT(reopened.back()[1], testing::MatchesRegex("2026-8-2[89] [0-9]+:[0-9][0-9]:[0-9][0-9]"));
}

// The opening's formats for every kind of result, from a table as a flare search leaves it.
TEST_F(PredictionDialogTest, TheOpeningFormatsEachStatus) {
    const JulianDate time = JulianDateFromCalendar(2026, 8, 28, 19, 5, 7);  // 21:05:07 local
    PredictionTable& table = session_.prediction.table;
    table.results = {{time, 0, StepStatus::Eclipsed, kNoMagnitude, kNoFlare},
                     {time, 1, StepStatus::Visible, 2.25, kNoFlare},
                     {time, 2, StepStatus::Flare, -3.04, 0.5 * kDegreesToRadians}};
    const Rows rows = Reopen();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "2026-8-28 21:05:07");
    EXPECT_EQ(rows[0][3], "-3.0");
    EXPECT_EQ(rows[0][4], "0.50 deg");
    EXPECT_EQ(rows[0][5], "2");
    EXPECT_EQ(rows[1][3], "2.2");
    EXPECT_EQ(rows[1][4], "N/A");
    EXPECT_THAT(rows[2], ElementsAre(session_.catalogue.entries[0].name.data(), "2026-8-28 21:05:07",
                                     std::string(StepStatusText(StepStatus::Eclipsed)), "N/A", "N/A", "0"));
}

// The search's first step up may find a pass eclipsed or against a light sky though it is seen later: the list
// shows the pass whole, Visible at its visible part's brightest, as the search ends and on reopening.
TEST_F(PredictionDialogTest, APassSeenAfterItsFirstStepListsAsVisibleAtItsBrightest) {
    const Rows searched = Predict("24");
    const Rows reopened = Reopen();
    const PredictionResults& results = session_.prediction;
    const std::int32_t count = static_cast<std::int32_t>(results.table.results.size());
    ASSERT_EQ(results.details.entries.size(), results.table.results.size());
    ASSERT_EQ(searched.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(reopened.size(), searched.size());
    int seenAfterFirstStep = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const PassDetails& details = results.details.entries[static_cast<std::size_t>(i)];
        const std::size_t row = static_cast<std::size_t>(count - 1 - i);
        for (const Rows* rows : {&searched, &reopened}) {
            const std::vector<std::string>& texts = (*rows)[row];
            if (!details.visible.found) {
                EXPECT_NE(texts[2], "Visible") << row;
                continue;
            }
            EXPECT_EQ(texts[2], "Visible") << row;
            if (details.visible.brightestMagnitude < kPrintedMagnitudeLimit) {
                EXPECT_NEAR(std::stod(texts[3]), details.visible.brightestMagnitude, 0.05) << row;
            } else {
                EXPECT_EQ(texts[3], "N/A") << row;
            }
        }
        seenAfterFirstStep += details.visible.found && details.result.status != StepStatus::Visible ? 1 : 0;
    }
    EXPECT_GT(seenAfterFirstStep, 0);
}

// Every column as wide as its header and its widest text; the times are local, and the header names the zone
// (the tests' local clock runs two hours ahead of universal time).
TEST_F(PredictionDialogTest, TheColumnsShowTheirTextsWholeAndTheTimesZone) {
    std::vector<bool> wholeBefore, wholeAfter;
    std::string timeHeader;
    RunDialogCommand(kPredictCommand, [&] {
        for (int column = 0; column < 6; ++column) {
            wholeBefore.push_back(platform::ListColumnShowsWhole(kList, column));
        }
        platform::PasteIntoDialogControl(kHours, "24");
        EXPECT_TRUE(SearchToTheEnd());
        for (int column = 0; column < 6; ++column) {
            wholeAfter.push_back(platform::ListColumnShowsWhole(kList, column));
        }
        timeHeader = platform::ListColumnHeader(kList, 1);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_THAT(wholeBefore, testing::Each(true));
    EXPECT_THAT(wholeAfter, testing::Each(true));
    EXPECT_EQ(timeHeader, "Time (UTC+02:00)");
    ASSERT_GE(session_.prediction.table.results.size(), 4u);
}

// In simulated time the search starts where the session's clock stands, not at the device clock's time.
TEST_F(PredictionDialogTest, OpensAtTheSimulatedTime) {
    session_.tracking.timeMode = TimeMode::Paused;
    session_.tracking.pauseTime = JulianDateFromCalendar(2026, 9, 3, 22, 30, 15);
    session_.tracking.currentTime = session_.tracking.pauseTime;
    platform::PickerDate date;
    platform::PickerTime time;
    RunDialogCommand(kPredictCommand, [&] {
        date = platform::PickedDate(kDate);
        time = platform::PickedTime(kTime);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_EQ(date, (platform::PickerDate{2026, 9, 4}));
    EXPECT_EQ(time, (platform::PickerTime{0, 30, 15}));
}

TEST_F(PredictionDialogTest, OkOnTheTopRowPausesAtTheLatestResultWithItsSatellite) {
    Predict("24");
    const PredictionTable& table = session_.prediction.table;
    ASSERT_GE(table.results.size(), 2u);
    const PredictionResult latest = table.results.back();
    std::ranges::fill(session_.catalogue.selected, 0);
    session_.tracking.timeMode = TimeMode::RealTime;
    session_.tracking.currentSatellite = 5;
    RunDialogCommand(kPredictCommand, [] {
        platform::ClickRow(kList, 0);
        platform::PressDialogKey(platform::DialogKey::enter);
    });
    EXPECT_EQ(session_.tracking.currentSatellite, latest.satellite);
    EXPECT_EQ(session_.catalogue.selected[static_cast<std::size_t>(latest.satellite)], 1);
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Paused);
    EXPECT_DOUBLE_EQ(session_.tracking.pauseTime, latest.time);
    EXPECT_EQ(session_.trackingWorkingSet.catnr,
              session_.catalogue.entries[static_cast<std::size_t>(latest.satellite)].catnr);
}

TEST_F(PredictionDialogTest, OkWithoutASelectedRowChangesNothing) {
    Predict("24");
    session_.tracking.timeMode = TimeMode::Speed10;
    session_.tracking.currentSatellite = 5;
    RunDialogCommand(kPredictCommand, [] { platform::ClickDialogControl(platform::kOkCommand); });
    EXPECT_EQ(session_.tracking.timeMode, TimeMode::Speed10);
    EXPECT_EQ(session_.tracking.currentSatellite, 5);
}

// The search runs off the window's thread, and each refresh shows how far it has come: the satellites done
// (every catalogue index, selected or not) never fall back, and both bars start empty and end full.
TEST_F(PredictionDialogTest, TheBarsAdvanceWhileTheSearchRuns) {
    platform::TakeProgressValues(kSatellitesBar);
    platform::TakeProgressValues(kTenthsBar);
    Predict("24");
    const std::vector<int> satellites = platform::TakeProgressValues(kSatellitesBar);
    ASSERT_GE(satellites.size(), 2u);
    EXPECT_EQ(satellites.front(), 0);
    EXPECT_EQ(satellites.back(), 22);
    EXPECT_TRUE(std::is_sorted(satellites.begin(), satellites.end()));
    const std::vector<int> tenths = platform::TakeProgressValues(kTenthsBar);
    ASSERT_GE(tenths.size(), 2u);
    EXPECT_EQ(tenths.front(), 0);
    EXPECT_EQ(tenths.back(), 10);
    for (const int tenth : tenths) {
        EXPECT_GE(tenth, 0);
        EXPECT_LE(tenth, 10);
    }
}

// NOAA 15's only result of the hour, at 13:15 UT, jumps three quarters of an orbit, past the hour's end.
TEST_F(PredictionDialogTest, TheTenthsBarIsFullWhenAResultsJumpEndsTheSearch) {
    int tenths = 0;
    RunDialogCommand(kPredictCommand, [&] {
        platform::ChoosePickerTime(kTime, {15, 0, 0});
        platform::PasteIntoDialogControl(kHours, "1");
        EXPECT_TRUE(SearchToTheEnd());
        tenths = platform::ProgressValue(kTenthsBar);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    const PredictionTable& table = session_.prediction.table;
    ASSERT_EQ(table.results.size(), 1u);
    EXPECT_EQ(table.results[0].satellite, 1);
    EXPECT_EQ(tenths, 10);
}

TEST_F(PredictionDialogTest, NoHoursStillStepEverySearchedSatelliteThroughItsTenths) {
    int satellites = 0, tenths = 0;
    Predict("0", &satellites, &tenths);
    EXPECT_EQ(satellites, 22);
    EXPECT_EQ(tenths, 10);
    EXPECT_LE(session_.prediction.table.results.size(), 2u);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_THAT(messages_[0].text, StartsWith("Number of passes 0 calculated in "));
}

}  // namespace
}  // namespace lumok::test

namespace lumok::test {
namespace {

constexpr int kExport = 1028;

// Splits the file at line feeds. A line feed at the very end adds no empty last line, so the
// number of lines can be compared with the number of records.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    const std::vector<char> bytes = FileBytes(file);
    std::vector<std::string> lines;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "Export", beside "Predict", saves the last search's results with their details: as CSV, or as
// iCalendar when that is chosen or the name ends in .ics; a cancelled dialog saves nothing.
TEST_F(PredictionDialogTest, ExportSavesTheResultsWithTheirDetails) {
    const std::filesystem::path csv = directory_ / "passes.csv";
    const std::filesystem::path chosen = directory_ / "chosen";
    const std::filesystem::path named = directory_ / "named.ics";
    platform::ScriptedFileSaveDialog saves({platform::FileSaveAnswer{csv.string(), 0},
                                            platform::FileSaveAnswer{chosen.string(), 1},
                                            platform::FileSaveAnswer{named.string(), 0}, std::nullopt});
    RunDialogCommand(kPredictCommand, [] {
        platform::PasteIntoDialogControl(kHours, "24");
        EXPECT_TRUE(SearchToTheEnd());
        for (int i = 0; i < 4; ++i) {
            platform::ClickDialogControl(kExport);
        }
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    ASSERT_EQ(saves.requests().size(), 4u);
    EXPECT_EQ(saves.requests()[0].title, "Export");
    EXPECT_THAT(saves.requests()[0].extensions, ElementsAre("csv", "ics"));
    const PredictionTable& table = session_.prediction.table;
    ASSERT_GE(table.results.size(), 4u);
    ASSERT_EQ(session_.prediction.details.entries.size(), table.results.size());

    const std::vector<std::string> lines = FileLines(csv);
    ASSERT_EQ(lines.size(), table.results.size() + 1);
    EXPECT_EQ(lines[0], std::string(kResultColumns) + "," + std::string(kDetailsColumns));
    for (std::size_t i = 0; i < table.results.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i + 1]);
        ASSERT_EQ(fields.size(), 18u);
        const PredictionResult& result = table.results[i];
        EXPECT_EQ(fields[0], CalendarText(result.time));
        EXPECT_EQ(fields[1], std::to_string(result.satellite));
        EXPECT_LE(fields[7], fields[0]);
        EXPECT_GE(fields[11], fields[0]);
    }

    for (const std::filesystem::path& calendar : {chosen, named}) {
        const std::vector<char> bytes = FileBytes(calendar);
        const ParsedCalendar parsed = ParseCalendar(std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(parsed.events.size(), table.results.size()) << calendar;
    }
    EXPECT_TRUE(unanswered_.empty());
}

// Each export says where it saved, and the next one's dialog opens in that folder (the first in the desktop's).
TEST_F(PredictionDialogTest, AnExportSaysWhereItSavedAndTheNextOpensInItsFolder) {
    const std::filesystem::path first = directory_ / "passes.csv";
    const std::filesystem::path elsewhere = directory_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path second = elsewhere / "passes.ics";
    platform::ScriptedFileSaveDialog saves(
        {platform::FileSaveAnswer{first.string(), 0}, platform::FileSaveAnswer{second.string(), 1}, std::nullopt});
    RunDialogCommand(kPredictCommand, [] {
        platform::PasteIntoDialogControl(kHours, "2");
        EXPECT_TRUE(SearchToTheEnd());
        platform::ClickDialogControl(kExport);
        platform::ClickDialogControl(kExport);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    ASSERT_EQ(saves.requests().size(), 2u);
    EXPECT_EQ(saves.requests()[0].folder, "");
    EXPECT_EQ(saves.requests()[1].folder, directory_.string());
    ASSERT_EQ(messages_.size(), 3u);
    EXPECT_EQ(messages_[1].text, "Saved to " + first.string());
    EXPECT_EQ(messages_[1].caption, "Export");
    EXPECT_EQ(messages_[1].icon, platform::MessageIcon::none);
    EXPECT_EQ(messages_[2].text, "Saved to " + second.string());
    // The folder stays with the run: a later opening's export starts where the last one saved.
    platform::ScriptedFileSaveDialog later({std::nullopt});
    RunDialogCommand(kPredictCommand, [] {
        platform::ClickDialogControl(kExport);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    ASSERT_EQ(later.requests().size(), 1u);
    EXPECT_EQ(later.requests()[0].folder, elsewhere.string());
}

// A file that cannot be made says so, and the dialog stays usable.
TEST_F(PredictionDialogTest, AnExportThatCannotBeSavedSaysSo) {
    platform::ScriptedFileSaveDialog saves({platform::FileSaveAnswer{(directory_ / "no" / "such.csv").string(), 0}});
    RunDialogCommand(kPredictCommand, [] {
        platform::PasteIntoDialogControl(kHours, "2");
        EXPECT_TRUE(SearchToTheEnd());
        platform::ClickDialogControl(kExport);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].text, "I can't open the file!");
    EXPECT_EQ(messages_[1].icon, platform::MessageIcon::error);
    EXPECT_FALSE(std::filesystem::exists(directory_ / "no"));
}

}  // namespace
}  // namespace lumok::test
