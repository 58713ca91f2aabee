// The "Sat selection" dialog over the bundled sample and over a few thousand satellites, driven through the
// real window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_test_dialog_support.h"
#include "elements/satellite_catalogue.h"
#include "generated_catalogue.h"
#include "predict/report_lines.h"
#include "test_case_names.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

enum : int {
    kCount = 1004,
    kShown = 1005,
    kFilter = 1006,
    kList = 1021,
    kToggle = 1029,
    kSelectShown = 1030,
    kDeselectShown = 1031
};
enum : int { kName = 0, kNumber = 1, kElement = 2, kEpoch = 3, kIndex = 4 };

// The sample's satellites by catalogue index.
constexpr int kIssIndex = 0;
const std::vector<int> kNoaaIndices{1, 2};
const std::vector<int> kNavstarIndices{7, 8, 9, 10, 11, 12, 13};

// The dialog's list as a script sees it, over the window's session.
class SatSelectionTest : public DialogTest {
protected:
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

    // The catalogue indices of the rows shown, in the list's order.
    static std::vector<int> ShownIndices() {
        std::vector<int> indices;
        for (int row = 0; row < platform::RowCount(kList); ++row) {
            indices.push_back(std::stoi(platform::RowText(kList, row, kIndex)));
        }
        return indices;
    }

    std::vector<int> MarkedIndices() const {
        std::vector<int> marked;
        for (int index = 0; index < session_.catalogue.count; ++index) {
            if (IsSatelliteSelected(session_.catalogue, index)) {
                marked.push_back(index);
            }
        }
        return marked;
    }

    void MarkOnly(const std::vector<int>& indices) {
        std::ranges::fill(session_.catalogue.selected, 0);
        for (int index : indices) {
            session_.catalogue.selected[static_cast<std::size_t>(index)] = 1;
        }
    }

    // Typed key by key, as a person types into the field.
    static void TypeFilter(std::string_view typed) {
        for (char key : typed) {
            platform::TypeIntoDialogControl(kFilter, std::string(1, key));
        }
    }
};

class SelectionDialogTest : public SatSelectionTest {
protected:
    void SetUp() override {
        SatSelectionTest::SetUp();
        OpenSample();
        ASSERT_EQ(session_.catalogue.count, 22);
        Tick();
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

TEST_F(SelectionDialogTest, TheListNarrowsAsEachKeyIsTypedAndWidensAgainWhenTheFieldIsCleared) {
    std::vector<int> shownRows;
    std::vector<std::string> shownFields;
    RunDialogCommand(kSatSelectCommand, [&] {
        shownFields.push_back(Text(kShown));
        for (char key : std::string_view("nav")) {
            platform::TypeIntoDialogControl(kFilter, std::string(1, key));
            shownRows.push_back(platform::RowCount(kList));
            shownFields.push_back(Text(kShown));
        }
        platform::PasteIntoDialogControl(kFilter, "");
        shownRows.push_back(platform::RowCount(kList));
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    // "n" is in 15 of the names, "na" and "nav" only in the NAVSTARs'.
    EXPECT_THAT(shownRows, ElementsAre(15, 7, 7, 22));
    EXPECT_THAT(shownFields, ElementsAre("22", "15", "7", "7"));
}

struct FilterCase {
    std::string_view what;
    std::string_view typed;
    std::vector<int> shown;  // catalogue indices, ascending
};

class SelectionFilterTest : public SelectionDialogTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(SelectionFilterTest, ShowsTheSatellitesThatMatchWhatIsTyped) {
    std::vector<int> shown;
    RunDialogCommand(kSatSelectCommand, [&shown] {
        TypeFilter(GetParam().typed);
        shown = ShownIndices();
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Typed, SelectionFilterTest,
                         testing::Values(FilterCase{"a part of the name in another case", "navstar", kNavstarIndices},
                                         FilterCase{"a part of the name inside brackets", "(po-3", {6}},
                                         FilterCase{"letters and digits find names", "noaa 1", kNoaaIndices},
                                         FilterCase{"blanks around are ignored", "  noaa  ", kNoaaIndices},
                                         FilterCase{"digits find the start of a catalogue number", "255", {0, 6}},
                                         FilterCase{"a whole catalogue number", "25544", {kIssIndex}},
                                         FilterCase{"digits inside a catalogue number find nothing", "544", {}},
                                         FilterCase{"digits find numbers not the names that hold them", "15", {}},
                                         FilterCase{"a name that no satellite has", "hubble", {}}),
                         CaseNameFromWhat{});

enum class ShownButton { selectAllShown, deselectAllShown, selDesel };

struct ShownRowsCase {
    std::string_view what;
    std::vector<int> marked;  // before the opening
    std::string_view typed;
    ShownButton button;
    std::vector<int> markedAfterOk;
};

std::vector<int> AllBut(const std::vector<int>& left) {
    std::vector<int> indices;
    for (int index = 0; index < 22; ++index) {
        if (std::find(left.begin(), left.end(), index) == left.end()) {
            indices.push_back(index);
        }
    }
    return indices;
}

std::vector<int> Joined(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    std::sort(first.begin(), first.end());
    return first;
}

int ButtonId(ShownButton button) {
    switch (button) {
        case ShownButton::selectAllShown:
            return kSelectShown;
        case ShownButton::deselectAllShown:
            return kDeselectShown;
        case ShownButton::selDesel:
            return kToggle;
    }
    return 0;
}

class SelectionShownRowsTest : public SelectionDialogTest, public testing::WithParamInterface<ShownRowsCase> {};

TEST_P(SelectionShownRowsTest, TheButtonTouchesItsRowsAndOkMakesThemTheMarks) {
    MarkOnly(GetParam().marked);
    RunDialogCommand(kSatSelectCommand, [] {
        TypeFilter(GetParam().typed);
        platform::ClickDialogControl(ButtonId(GetParam().button));
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_THAT(unanswered_, testing::IsEmpty());
    EXPECT_EQ(MarkedIndices(), GetParam().markedAfterOk);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SelectionShownRowsTest,
    testing::Values(ShownRowsCase{"select all shown adds the shown to the hidden marks",
                                  {kIssIndex},
                                  "navstar",
                                  ShownButton::selectAllShown,
                                  Joined({kIssIndex}, kNavstarIndices)},
                    ShownRowsCase{"deselect all shown clears the shown only", AllBut({}), "noaa",
                                  ShownButton::deselectAllShown, AllBut(kNoaaIndices)},
                    ShownRowsCase{"select all shown with nothing shown changes nothing",
                                  {3, 4},
                                  "hubble",
                                  ShownButton::selectAllShown,
                                  {3, 4}},
                    ShownRowsCase{
                        "sel desel clears the hidden rows too", AllBut({}), "noaa", ShownButton::selDesel, {}}),
    CaseNameFromWhat{});

TEST_F(SelectionDialogTest, CancelAfterFilteringAndSelectingAllShownKeepsTheMarksAndTheCurrentSatellite) {
    MarkOnly({kIssIndex});
    session_.tracking.currentSatellite = kIssIndex;
    RunDialogCommand(kSatSelectCommand, [] {
        TypeFilter("navstar");
        platform::ClickDialogControl(kSelectShown);
        platform::ClickRow(kList, 2);
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    RunDialogCommand(kSatSelectCommand, [] {
        TypeFilter("noaa");
        platform::ClickDialogControl(kDeselectShown);
        platform::ClickDialogControl(kToggle);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_THAT(MarkedIndices(), ElementsAre(kIssIndex));
    EXPECT_EQ(session_.tracking.currentSatellite, kIssIndex);
}

// A highlighted row stays highlighted, and a checked one checked, while the list is sorted and filtered.
TEST_F(SelectionDialogTest, AHighlightedCheckedRowStaysChosenThroughSortingAndFiltering) {
    MarkOnly({});
    RunDialogCommand(kSatSelectCommand, [] {
        platform::ClickRowCheckBox(kList, RowOf(kNavstarIndices.back()));
        platform::ClickRowCheckBox(kList, RowOf(kIssIndex));
        platform::ClickRow(kList, RowOf(kIssIndex));
        platform::ClickColumnHeader(kList, kNumber);
        TypeFilter("s");
        // Oldest first: the ISS's row comes before the NAVSTAR's, which would be current without the highlight.
        platform::ClickColumnHeader(kList, kEpoch);
        platform::ClickColumnHeader(kList, kEpoch);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(MarkedIndices(), (std::vector<int>{kIssIndex, kNavstarIndices.back()}));
    EXPECT_EQ(session_.tracking.currentSatellite, kIssIndex);
}

// The sample, then a few thousand copies of its sets numbered from 100000 on (so that the numbers have five
// and six digits), then the sample again: its names and numbers come twice, its epochs many times.
class ManySatellitesSelectionTest : public SatSelectionTest {
protected:
    static constexpr int kCopies = 3000;
    static constexpr int kSatellites = 22 + kCopies + 22;

    void SetUp() override {
        SatSelectionTest::SetUp();
        std::ifstream sampleFile(SampleElementFile(), std::ios::binary);
        const std::string sample{std::istreambuf_iterator<char>(sampleFile), std::istreambuf_iterator<char>()};
        const fs::path file = directory_ / "many.tle";
        std::ofstream(file, std::ios::binary)
            << sample << GeneratedCatalogueText(sample, kCopies, GeneratedFormat::twoLine) << sample;
        platform::AnswerFileDialogsWith(file.string());
        ASSERT_TRUE(platform::TriggerMenuCommand(kOpenCommand));
        platform::ProcessEvents();
        ASSERT_EQ(session_.catalogue.count, kSatellites);
        Tick();
    }

    const ElementSet& Entry(int index) const { return session_.catalogue.entries[static_cast<std::size_t>(index)]; }
};

TEST_F(ManySatellitesSelectionTest, OpensWithEveryRowItsMarksAndEveryNameAndNumberWhole) {
    std::vector<int> marked;
    for (int index = 0; index < kSatellites; index += 7) {
        marked.push_back(index);
    }
    MarkOnly(marked);
    int rows = 0;
    bool namesWhole = false, numbersWhole = false;
    std::vector<int> checked;
    std::string count;
    RunDialogCommand(kSatSelectCommand, [&] {
        rows = platform::RowCount(kList);
        count = Text(kCount);
        namesWhole = platform::ListColumnShowsWhole(kList, kName);
        numbersWhole = platform::ListColumnShowsWhole(kList, kNumber);
        for (int row = 0; row < rows; ++row) {
            if (platform::IsRowChecked(kList, row)) {
                checked.push_back(std::stoi(platform::RowText(kList, row, kIndex)));
            }
        }
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    EXPECT_EQ(rows, kSatellites);
    EXPECT_EQ(count, std::to_string(kSatellites));
    EXPECT_TRUE(namesWhole);
    EXPECT_TRUE(numbersWhole) << "six-digit numbers cut";
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, marked);
}

TEST_F(ManySatellitesSelectionTest, ANumberPrefixShowsItsHundredAndSelectAllShownMarksThemOnOk) {
    MarkOnly({kIssIndex});
    std::string shownField;
    RunDialogCommand(kSatSelectCommand, [&shownField] {
        TypeFilter("1000");
        shownField = Text(kShown);
        platform::ClickDialogControl(kSelectShown);
        platform::PressDialogKey(platform::DialogKey::enter);
    });
    // 100000 to 100099: the first hundred copies, which follow the sample's 22.
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 22);
    expected.insert(expected.begin(), kIssIndex);
    EXPECT_EQ(shownField, "100");
    EXPECT_EQ(MarkedIndices(), expected);
}

enum class SortKey { name, number, epochAge, place };

struct SortCase {
    std::string_view what;
    int column;
    int clicks;
    SortKey key;
    bool descending;
};

class SelectionSortTest : public ManySatellitesSelectionTest, public testing::WithParamInterface<SortCase> {
protected:
    std::string FoldedName(int index) const {
        std::string name = SatelliteDisplayName(Entry(index).name);
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name;
    }

    std::weak_ordering Compare(int a, int b) const {
        switch (GetParam().key) {
            case SortKey::name:
                return FoldedName(a) <=> FoldedName(b);
            case SortKey::number:
                return Entry(a).catnr <=> Entry(b).catnr;
            case SortKey::epochAge:
                // The older the epoch, the greater the age.
                return std::weak_order(EpochToJulianDate(Entry(b).epoch), EpochToJulianDate(Entry(a).epoch));
            case SortKey::place:
                return a <=> b;
        }
        return std::weak_ordering::equivalent;
    }
};

TEST_P(SelectionSortTest, TheHeaderSortsTheRowsAndEqualOnesKeepTheFilesOrder) {
    std::vector<int> shown;
    RunDialogCommand(kSatSelectCommand, [&shown] {
        for (int click = 0; click < GetParam().clicks; ++click) {
            ASSERT_TRUE(platform::ClickColumnHeader(kList, GetParam().column));
        }
        shown = ShownIndices();
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kSatellites));
    std::vector<int> every = shown;
    std::sort(every.begin(), every.end());
    for (int index = 0; index < kSatellites; ++index) {
        ASSERT_EQ(every[static_cast<std::size_t>(index)], index) << "not every row once";
    }
    int ties = 0;
    for (std::size_t row = 1; row < shown.size(); ++row) {
        const int before = shown[row - 1], after = shown[row];
        const std::weak_ordering order = GetParam().descending ? Compare(after, before) : Compare(before, after);
        ASSERT_TRUE(order < 0 || (order == 0 && before < after))
            << "row " << row << ": " << before << " before " << after;
        ties += order == 0 ? 1 : 0;
    }
    if (GetParam().key != SortKey::place) {
        EXPECT_GT(ties, 0) << "the fixture gives no equal rows to keep in order";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, SelectionSortTest,
    testing::Values(SortCase{"name descending after the ascending opening", kName, 1, SortKey::name, true},
                    SortCase{"name ascending again", kName, 2, SortKey::name, false},
                    SortCase{"catalogue number ascending as numbers", kNumber, 1, SortKey::number, false},
                    SortCase{"catalogue number descending", kNumber, 2, SortKey::number, true},
                    SortCase{"epoch youngest first", kEpoch, 1, SortKey::epochAge, false},
                    SortCase{"epoch oldest first", kEpoch, 2, SortKey::epochAge, true},
                    SortCase{"in the file order", kIndex, 1, SortKey::place, false}),
    CaseNameFromWhat{});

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
