// The "Sat selection" dialog over the bundled sample, driven through the real window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app_test_dialog_support.h"
#include "elements/satellite_catalogue.h"

namespace lumok::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

enum : int { kCount = 1004, kList = 1021, kToggle = 1029 };
enum : int { kName = 0, kNumber = 1, kElement = 2, kEpoch = 3, kIndex = 4 };

class SelectionDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        OpenSample();
        ASSERT_EQ(session_.catalogue.count, 22);
        Tick();
    }

    // The row that shows the catalogue index.
    static int RowOf(int index) {
        for (int row = 0; row < platform::RowCount(kList); ++row) {
            if (std::stoi(platform::RowText(kList, row, kIndex)) == index) {
                return row;
            }
        }
        return -1;
    }

    static int CheckedRows() {
        int checked = 0;
        for (int row = 0; row < platform::RowCount(kList); ++row) {
            checked += platform::IsRowChecked(kList, row) ? 1 : 0;
        }
        return checked;
    }

    std::string SatelliteName(int index) const {
        return session_.catalogue.entries[static_cast<std::size_t>(index)].name.data();
    }

    int Marks() const {
        return static_cast<int>(std::count(session_.catalogue.selected.begin(), session_.catalogue.selected.end(), 1));
    }
};

TEST_F(SelectionDialogTest, OpensWithTheCatalogueSortedByNameAndItsMarksChecked) {
    std::fill(session_.catalogue.selected.begin(), session_.catalogue.selected.end(), 0);
    session_.catalogue.selected[0] = 1;
    session_.catalogue.selected[5] = 1;
    std::string count;
    std::vector<std::string> names;
    std::vector<std::string> iss;
    std::vector<int> checked;
    RunDialogCommand(kSatSelectCommand, [&] {
        count = Text(kCount);
        for (int row = 0; row < platform::RowCount(kList); ++row) {
            names.push_back(platform::RowText(kList, row, kName));
            if (platform::IsRowChecked(kList, row)) {
                checked.push_back(std::stoi(platform::RowText(kList, row, kIndex)));
            }
        }
        const int row = RowOf(0);
        for (int column : {kName, kNumber, kElement, kEpoch, kIndex}) {
            iss.push_back(platform::RowText(kList, row, column));
        }
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_EQ(count, "22");
    ASSERT_EQ(names.size(), 22u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.front().substr(0, 5), "ABS-6");
    EXPECT_EQ(iss[0].substr(0, 11), "ISS (ZARYA)");
    EXPECT_EQ(iss[1], "25544");
    EXPECT_EQ(iss[4], "   0");
    // Local calendar time of the epoch (two hours ahead), and its age at the clock's instant.
    EXPECT_THAT(iss[3], MatchesRegex("2026- 8-2[0-9] [ 0-9][0-9]:[0-9][0-9]:[0-9][0-9] \\([0-9]\\.[0-9] days old\\)"));
    std::sort(checked.begin(), checked.end());
    EXPECT_THAT(checked, ElementsAre(0, 5));
}

// Names that share a first word ("NAVSTAR ...", "PAN SAT (PO-34)") are told apart only when shown whole.
TEST_F(SelectionDialogTest, EveryNameIsShownWhole) {
    std::vector<std::string> cut;
    RunDialogCommand(kSatSelectCommand, [&cut] {
        for (int row = 0; row < platform::RowCount(kList); ++row) {
            if (!platform::IsRowTextWhole(kList, row, kName)) {
                cut.push_back(platform::RowText(kList, row, kName));
            }
        }
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_THAT(cut, testing::IsEmpty());
}

TEST_F(SelectionDialogTest, SelDeselTwiceClearsThenChecksEveryRowAndCancelKeepsTheMarks) {
    session_.tracking.currentSatellite = 4;
    const int marksBefore = Marks();
    std::vector<int> marks, checked;
    RunDialogCommand(kSatSelectCommand, [&] {
        for (int press = 0; press < 2; ++press) {
            platform::ClickDialogControl(kToggle);
            marks.push_back(Marks());
            checked.push_back(CheckedRows());
        }
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_THAT(marks, ElementsAre(marksBefore, marksBefore));
    EXPECT_THAT(checked, ElementsAre(0, 22));
    // The button checks rows; only "OK" would make them the marks.
    EXPECT_EQ(Marks(), marksBefore);
    EXPECT_EQ(session_.tracking.currentSatellite, 4);
}

TEST_F(SelectionDialogTest, OkMarksTheCheckedRowsAndMakesTheLastOneCurrent) {
    std::ranges::fill(session_.catalogue.selected, 0);
    RunDialogCommand(kSatSelectCommand, [] {
        for (int index : {7, 2, 15}) {
            platform::ClickRowCheckBox(kList, RowOf(index));
        }
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(Marks(), 3);
    EXPECT_EQ(session_.catalogue.selected[2], 1);
    EXPECT_EQ(session_.catalogue.selected[7], 1);
    EXPECT_EQ(session_.catalogue.selected[15], 1);
    // The last checked row in the list's order, by name, is current.
    std::vector<std::pair<std::string, int>> byName;
    for (int index : {7, 2, 15}) {
        byName.emplace_back(SatelliteName(index), index);
    }
    std::sort(byName.begin(), byName.end());
    EXPECT_EQ(session_.tracking.currentSatellite, byName.back().second);
    EXPECT_EQ(session_.trackingWorkingSet.catnr,
              session_.catalogue.entries[static_cast<std::size_t>(byName.back().second)].catnr);
}

TEST_F(SelectionDialogTest, AHighlightedCheckedRowBecomesCurrent) {
    std::ranges::fill(session_.catalogue.selected, 0);
    RunDialogCommand(kSatSelectCommand, [] {
        platform::ClickRowCheckBox(kList, RowOf(3));
        platform::ClickRowCheckBox(kList, RowOf(9));
        platform::ClickRowCheckBox(kList, RowOf(12));
        // Highlighted but not checked: does not count.
        platform::ClickRow(kList, RowOf(20));
        platform::ClickRow(kList, RowOf(3), platform::RowClick::added);
        platform::PressDialogKey(platform::DialogKey::enter);
    });
    EXPECT_EQ(Marks(), 3);
    EXPECT_EQ(session_.tracking.currentSatellite, 3);
}

// "OK" keeps the marks in the selection file at once, so that no later crash loses them.
struct KeepingCase {
    std::string name;
    int button;
    bool keeps;
};

class SelectionDialogKeepingTest : public SelectionDialogTest, public testing::WithParamInterface<KeepingCase> {};

TEST_P(SelectionDialogKeepingTest, OnlyOkWritesTheSelectionFile) {
    const fs::path selectionFile = userDataFolder() / "Selections.txt";
    ASSERT_FALSE(fs::exists(selectionFile));
    const int button = GetParam().button;
    RunDialogCommand(kSatSelectCommand, [button] {
        platform::ClickRowCheckBox(kList, RowOf(3));
        platform::ClickDialogControl(button);
    });
    const std::optional<KeptSelection> kept = KeptSelectionOf(selectionFile, SampleElementFile());
    ASSERT_EQ(kept.has_value(), GetParam().keeps);
    if (kept) {
        EXPECT_FALSE(kept->all);
        EXPECT_EQ(kept->numbers.size(), 21u);
        EXPECT_FALSE(std::ranges::binary_search(kept->numbers, session_.catalogue.entries[3].catnr));
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SelectionDialogKeepingTest,
                         testing::Values(KeepingCase{"Ok", platform::kOkCommand, true},
                                         KeepingCase{"Cancel", platform::kCancelCommand, false}),
                         [](const testing::TestParamInfo<KeepingCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace lumok::test
