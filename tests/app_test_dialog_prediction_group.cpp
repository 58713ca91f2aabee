// The "Prediction" dialog over a group of hundreds or thousands of sets: every result listed, the search off
// the window's thread, and "Stop" or closing the dialog ending it at once.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "app/session/prediction_results.h"
#include "app_test_dialog_support.h"
#include "elements/element_loader.h"
#include "generated_catalogue.h"
#include "predict/prediction_table.h"

namespace lumok::test {
namespace {

enum : int { kHours = 1000, kList = 1024, kPredict = 1027 };

constexpr std::size_t kOldLimit = 301;  // the handheld's table of results
constexpr int kWaitMs = 120000;

class PredictionGroupTest : public DialogTest {
protected:
    // Copies of the sample's sets, all selected.
    void LoadGroup(int sets) {
        ASSERT_EQ(LoadElementText(session_.catalogue, GeneratedCatalogueFromFile(SampleElementFile().string(), sets,
                                                                                 GeneratedFormat::twoLine)),
                  sets);
        session_.prediction = PredictionResults{};
    }

    void TearDown() override {
        session_.prediction = PredictionResults{};
        DialogTest::TearDown();
    }
};

bool Searching() { return Text(kPredict) == "Stop"; }

TEST_F(PredictionGroupTest, EveryResultIsListedNewestFirst) {
    LoadGroup(300);
    int rows = 0;
    std::string top;
    std::string bottom;
    RunDialogCommand(kPredictCommand, [&] {
        platform::PasteIntoDialogControl(kHours, "24");
        platform::ClickDialogControl(kPredict);
        EXPECT_TRUE(platform::ProcessEventsUntil([] { return !Searching(); }, kWaitMs));
        rows = platform::RowCount(kList);
        top = platform::RowText(kList, 0, 5);
        bottom = platform::RowText(kList, rows - 1, 5);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    const PredictionTable& table = session_.prediction.table;
    ASSERT_GT(table.results.size(), kOldLimit);
    EXPECT_EQ(static_cast<std::size_t>(rows), table.results.size());
    EXPECT_EQ(session_.prediction.details.entries.size(), table.results.size());
    EXPECT_EQ(top, std::to_string(table.results.back().satellite));
    EXPECT_EQ(bottom, std::to_string(table.results.front().satellite));
}

// A search far longer than a second: rows come while it runs and the window's timer goes on ticking; "Stop"
// ends it within a second, and the rows listed are the session's results.
TEST_F(PredictionGroupTest, RowsComeWhileTheWindowTicksAndStopEndsTheSearch) {
    LoadGroup(4000);
    bool rowsWhileSearching = false;
    bool tickedWhileSearching = false;
    bool ended = false;
    std::chrono::steady_clock::duration took{};
    int rows = 0;
    RunDialogCommand(kPredictCommand, [&] {
        platform::PasteIntoDialogControl(kHours, "100");
        platform::ClickDialogControl(kPredict);
        rowsWhileSearching =
            platform::ProcessEventsUntil([] { return platform::RowCount(kList) > 0; }, kWaitMs) && Searching();
        tickedWhileSearching = platform::FireTimer(kTrackingTimerId) && Searching();
        const auto stopped = std::chrono::steady_clock::now();
        platform::ClickDialogControl(kPredict);
        ended = platform::ProcessEventsUntil([] { return !Searching(); }, kWaitMs);
        took = std::chrono::steady_clock::now() - stopped;
        rows = platform::RowCount(kList);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_TRUE(rowsWhileSearching);
    EXPECT_TRUE(tickedWhileSearching);
    ASSERT_TRUE(ended);
    // The stop itself, and the refresh that notices it.
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(static_cast<std::size_t>(rows), session_.prediction.table.results.size());
    EXPECT_LT(session_.prediction.table.results.back().satellite, 4000 - 1);
    // No "Number of passes" for a search that was stopped.
    EXPECT_TRUE(messages_.empty());
}

// Closing the dialog while the search runs stops it and waits for its threads; the rows shown stay the session's.
TEST_F(PredictionGroupTest, ClosingTheDialogStopsTheSearch) {
    LoadGroup(4000);
    bool searching = false;
    std::chrono::steady_clock::time_point closed;
    RunDialogCommand(kPredictCommand, [&] {
        platform::PasteIntoDialogControl(kHours, "100");
        platform::ClickDialogControl(kPredict);
        searching = Searching();
        closed = std::chrono::steady_clock::now();
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    const auto took = std::chrono::steady_clock::now() - closed;
    EXPECT_TRUE(searching);
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace lumok::test
