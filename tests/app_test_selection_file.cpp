// The selection kept by catalogue number for each element file: its text, and how "Open" and the start
// use it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/session/current_satellite.h"
#include "app/session/element_file_commands.h"
#include "app/session/kept_selections.h"
#include "app/session/selection_file.h"
#include "app/session/settings_store.h"
#include "app_test_main_window_support.h"
#include "app_test_tracking_support.h"
#include "elements/element_loader.h"
#include "generated_catalogue.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"
#include "selected_numbers.h"

namespace lumok {

// For the messages of a failed comparison.
void PrintTo(const KeptSelection& selection, std::ostream* out) {
    *out << "{" << selection.file << (selection.all ? ": all" : ":");
    for (const std::int32_t number : selection.numbers) {
        *out << " " << number;
    }
    *out << "}";
}

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::MessageBoxRecorder;
using platform::ScriptedFileOpenDialog;
using test::AppStateTest;
using test::ElementText;

std::vector<std::int32_t> Numbers(std::int32_t first, std::int32_t count) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < count; ++i) {
        numbers.push_back(first + i);
    }
    return numbers;
}

TEST(KeptSelectionsText, IsReadBackAsWritten) {
    // The entries cover numbers of one to nine digits, paths holding spaces, a comma and a #, and
    // a long list. An empty list without `all` has to stay different from `all`: nothing selected
    // is a selection too.
    const KeptSelections kept{
        {.file = "/home/me/tle/visual.tle", .all = false, .numbers = {5, 25544, 100000, 999999999}},
        {.file = "/home/me/Documents/stations.csv", .all = true, .numbers = {}},
        {.file = "/home/me/tle/with spaces, and # in it.tle", .all = false, .numbers = {}},
        {.file = "/home/me/tle/active.csv", .all = false, .numbers = Numbers(100000, 12000)},
    };
    EXPECT_EQ(ReadKeptSelections(KeptSelectionsText(kept)), kept);
}

TEST(KeptSelectionsText, IsAPathLineAndTenNumbersALine) {
    const KeptSelections kept{
        {.file = "/t/a.tle", .all = false, .numbers = Numbers(1, 12)},
        {.file = "/t/b.csv", .all = true, .numbers = {}},
        {.file = "/t/c.tle", .all = false, .numbers = {}},
    };
    const std::string text = KeptSelectionsText(kept);
    // The text before the first file line is left out of the comparison: find gives the line break
    // and + 1 steps past it. Were there no such line, npos + 1 would wrap to 0 and the whole text
    // would appear in the failure.
    EXPECT_EQ(text.substr(text.find("\nfile ") + 1),
              "file /t/a.tle\n"
              "1 2 3 4 5 6 7 8 9 10\n"
              "11 12\n"
              "file /t/b.csv\n"
              "all\n"
              "file /t/c.tle\n");
    EXPECT_TRUE(text.starts_with("# ")) << "says what it is";
}

struct DamagedCase {
    std::string name;
    std::string text;
    KeptSelections expected;
};

class DamagedSelectionText : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSelectionText, GivesWhatCanStillBeRead) {
    EXPECT_EQ(ReadKeptSelections(GetParam().text), GetParam().expected);
}

// The cases fix the reader's rules. Words such as x7, +5 and 8.0 and a number of ten digits are
// passed over; repeats fold and the order becomes rising; the first of two entries for one file
// wins; `all` outweighs numbers before and after it. In BinaryBytes the s suffix keeps the text
// going past its zero bytes: /x is not taken because its line does not begin with "file ", and the
// 5 is lost with the zero byte joined to it, which leaves 6.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedSelectionText,
    testing::Values(
        DamagedCase{"Empty", "", {}},
        DamagedCase{"NumbersBeforeAnyFile", "25544 1\nall\nfile /a\n7\n", {{.file = "/a", .numbers = {7}}}},
        DamagedCase{"WordsAmongTheNumbers", "file /a\n3 x7 -4 +5 8.0 1e3 9\n", {{.file = "/a", .numbers = {3, 9}}}},
        DamagedCase{"NumberOfTenDigits", "file /a\n1234567890 999999999\n", {{.file = "/a", .numbers = {999999999}}}},
        DamagedCase{"UnsortedAndRepeated", "file /a\n9 3 9\n3\n", {{.file = "/a", .numbers = {3, 9}}}},
        DamagedCase{"TheSameFileTwice",
                    "file /a\n1\nfile /b\nall\nfile /a\n2\n",
                    {{.file = "/a", .numbers = {1}}, {.file = "/b", .all = true}}},
        DamagedCase{"LinesEndedByCarriageReturns",
                    "file /a\r\n1 2\r\nfile /b\r\nall\r\n",
                    {{.file = "/a", .numbers = {1, 2}}, {.file = "/b", .all = true}}},
        DamagedCase{"AllAmongNumbers", "file /a\n1\n all \n2\n", {{.file = "/a", .all = true}}},
        DamagedCase{"FileLineWithoutAPath", "file \n1\nfile /b\n2\n", {{.file = "/b", .numbers = {2}}}},
        DamagedCase{"CutInTheMiddleOfANumberLine",
                    "file /a\n1 2\nfile /b\n3 4",
                    {{.file = "/a", .numbers = {1, 2}}, {.file = "/b", .numbers = {3, 4}}}},
        DamagedCase{"BinaryBytes", "\x00\xff\x01 file /x\n\x02\nfile /a\n5\x00 6\n"s, {{.file = "/a", .numbers = {6}}}},
        DamagedCase{"AnotherProgramsText", "[Settings]\nfile=/a\nnumbers=1,2\n", {}}),
    [](const testing::TestParamInfo<DamagedCase>& tested) { return tested.param.name; });

TEST(KeptSelections, TheFileKeptLastComesFirstAndReplacesItsEarlierSelection) {
    KeptSelections kept;
    KeepSelectionFirst(kept, {.file = "/a", .numbers = {1}});
    KeepSelectionFirst(kept, {.file = "/b", .all = true});
    // The second selection for /a replaces the first rather than joining it, so 1 is gone; {4, 2,
    // 4} is kept sorted and without its repeat as {2, 4}.
    KeepSelectionFirst(kept, {.file = "/a", .numbers = {4, 2, 4}});
    EXPECT_EQ(kept, (KeptSelections{{.file = "/a", .numbers = {2, 4}}, {.file = "/b", .all = true}}));
    ASSERT_NE(FindKeptSelection(kept, "/b"), nullptr);
    EXPECT_TRUE(FindKeptSelection(kept, "/b")->all);
    EXPECT_EQ(FindKeptSelection(kept, "/c"), nullptr);
}

TEST(KeptSelections, HoldsTheLast32Files) {
    KeptSelections kept;
    // 33 files go in, /f0 first. Each new one goes to the front, so /f32 leads, /f1 is last and
    // /f0 has dropped off the end.
    for (int i = 0; i < 33; ++i) {
        KeepSelectionFirst(kept, {.file = "/f" + std::to_string(i), .all = true});
    }
    ASSERT_EQ(kept.size(), kKeptSelectionFiles);
    EXPECT_EQ(kept.front().file, "/f32");
    EXPECT_EQ(kept.back().file, "/f1");
    EXPECT_EQ(FindKeptSelection(kept, "/f0"), nullptr);
}

TEST(KeptSelections, APathWithALineBreakIsNotKept) {
    KeptSelections kept;
    // The text form is one line per path, so this path would be read back as two entries, /a and
    // /b. An empty path would give a file line that the reader passes over with its numbers.
    KeepSelectionFirst(kept, {.file = "/a\nfile /b", .all = true});
    KeepSelectionFirst(kept, {.file = "", .all = true});
    EXPECT_TRUE(kept.empty());
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "Open" through the file dialog, as the window runs it, with the messages kept away.
class SelectionFileTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        // A settings save writes nothing while the key is absent, so the key is made before a test
        // opens a file.
        EnsureSettingsKey();
    }

    // The scripted dialog answers with the one path and the recorder takes the messages. The count
    // checked is that of the last file written by WriteGenerated or WriteNumbered, so files
    // written ahead and opened in turn must hold equally many satellites. A failed ASSERT leaves
    // only this helper, not the test.
    void Open(const fs::path& file) {
        const ScriptedFileOpenDialog dialog({file.string()});
        const MessageBoxRecorder recorder;
        OpenElementFile(session_, {});
        ASSERT_EQ(session_.catalogue.count, expectedCount_) << file;
    }

    fs::path WriteGenerated(const std::string& name, int count, test::GeneratedFormat format) {
        expectedCount_ = count;
        return Write(directory_ / "elements" / name,
                     test::GeneratedCatalogueFromFile(test::SampleElementFile().string(), count, format));
    }

    fs::path WriteNumbered(const std::string& name, int count, int first) {
        expectedCount_ = count;
        return Write(directory_ / "elements" / name, ElementText(count, first));
    }

    std::vector<std::int32_t> SelectedNumbers() const { return test::SelectedNumbers(session_.catalogue); }

    // The indices are places in the catalogue, not catalogue numbers: in a file numbered from 1,
    // index 2 is satellite 3. An index must be below the catalogue's count, since nothing checks
    // it here.
    void Deselect(std::initializer_list<std::int32_t> indices) {
        for (const std::int32_t index : indices) {
            session_.catalogue.selected[static_cast<std::size_t>(index)] = 0;
        }
    }

    // Read from the disk rather than from the session, so that a test sees what was really
    // written.
    KeptSelections Kept() const { return ReadKeptSelections(FileBytes(userDataFolder() / "Selections.txt")); }

    int expectedCount_ = 0;
};

struct FilePairCase {
    std::string name;
    test::GeneratedFormat format;
    bool generated;  // numbered from 100000, else from 1
};

class SelectionAcrossOpen : public SelectionFileTest, public testing::WithParamInterface<FilePairCase> {
protected:
    // Generated files take no `first`: two of them hold the same satellites, and their paths alone
    // tell the selections apart. The numbered pair holds 1 to 6 and 101 to 106.
    fs::path WriteFile(const std::string& name, int first) {
        return GetParam().generated ? WriteGenerated(name + ".csv", 6, GetParam().format)
                                    : WriteNumbered(name + ".tle", 6, first);
    }
};

TEST_P(SelectionAcrossOpen, EachFileKeepsItsOwn) {
    const fs::path first = WriteFile("first", 1);
    const fs::path second = WriteFile("second", 101);
    Open(first);
    Deselect({1, 4});
    const std::vector<std::int32_t> firstSelection = SelectedNumbers();
    // No KeepSelection is called here: opening the next file has to keep the selection of the one
    // being left.
    Open(second);
    EXPECT_EQ(SelectedNumbers().size(), 6u) << "a file without a kept selection has all selected";
    Deselect({0, 2, 3});
    const std::vector<std::int32_t> secondSelection = SelectedNumbers();

    Open(first);
    EXPECT_EQ(SelectedNumbers(), firstSelection);
    // Index 0 stayed selected in the first file, so it is current there. The second file lost 0, 2
    // and 3, so its first selected index is 1, and the working set must have followed to that
    // satellite.
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    Open(second);
    EXPECT_EQ(SelectedNumbers(), secondSelection);
    EXPECT_EQ(session_.tracking.currentSatellite, 1) << "the first selected one";
    EXPECT_EQ(session_.trackingWorkingSet.catnr, session_.catalogue.entries[1].catnr);
}

INSTANTIATE_TEST_SUITE_P(Files, SelectionAcrossOpen,
                         testing::Values(FilePairCase{"TwoLineNumberedFromOne", test::GeneratedFormat::twoLine, false},
                                         FilePairCase{"TwoLineAlpha5", test::GeneratedFormat::twoLine, true},
                                         FilePairCase{"OmmCsvPast99999", test::GeneratedFormat::ommCsv, true}),
                         [](const testing::TestParamInfo<FilePairCase>& tested) { return tested.param.name; });

TEST_F(SelectionFileTest, TwelveThousandSatellitesKeepTheirSelection) {
    const fs::path active = WriteGenerated("active.csv", 12000, test::GeneratedFormat::ommCsv);
    Open(active);
    // Every third satellite from index 0 is switched off: 4000 of 12000, which leaves 8000.
    for (std::size_t i = 0; i < 12000; i += 3) {
        session_.catalogue.selected[i] = 0;
    }
    const std::vector<std::int32_t> selection = SelectedNumbers();
    ASSERT_EQ(selection.size(), 8000u);
    KeepSelection(session_);
    // The emptied catalogue holds no selection, so the second Open can only bring back what
    // KeepSelection stored.
    ResetCatalogue(session_.catalogue);
    Open(active);
    EXPECT_EQ(SelectedNumbers(), selection);
}

// Other paths to one file name the one file.
struct PathFormCase {
    std::string name;
    fs::path (*otherPath)(const fs::path& file);
};

class SelectionOfAFileByAnotherPath : public SelectionFileTest, public testing::WithParamInterface<PathFormCase> {};

TEST_P(SelectionOfAFileByAnotherPath, IsTheFilesSelection) {
    const fs::path file = WriteNumbered("visual.tle", 4, 1);
    Open(file);
    Deselect({2});
    KeepSelection(session_);
    Open(GetParam().otherPath(file));
    EXPECT_EQ(SelectedNumbers(), (std::vector<std::int32_t>{1, 2, 4}));
    Deselect({0});
    KeepSelection(session_);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].file, fs::canonical(file).string());
}

INSTANTIATE_TEST_SUITE_P(Paths, SelectionOfAFileByAnotherPath,
                         testing::Values(PathFormCase{"Relative",
                                                      [](const fs::path& file) { return fs::relative(file); }},
                                         PathFormCase{"ThroughDotDot",
                                                      [](const fs::path& file) {
                                                          // From d/elements/visual.tle this gives
                                                          // d/elements/../elements/./visual.tle.
                                                          return file.parent_path() / ".." /
                                                                 file.parent_path().filename() / "." / file.filename();
                                                      }},
                                         PathFormCase{"ThroughALink",
                                                      [](const fs::path& file) {
                                                          // The link stands beside the elements folder, not in
                                                          // it, and leads to the folder, so the file is
                                                          // reached under its own name through another parent.
                                                          const fs::path link =
                                                              file.parent_path().parent_path() / "linked";
                                                          fs::create_directory_symlink(file.parent_path(), link);
                                                          return link / file.filename();
                                                      }}),
                         [](const testing::TestParamInfo<PathFormCase>& tested) { return tested.param.name; });

TEST_F(SelectionFileTest, ADamagedFileGivesWhatItHoldsAndLosesNoOtherFilesSelection) {
    const fs::path file = WriteNumbered("visual.tle", 5, 1);
    const std::string canonical = fs::canonical(file).string();
    // The last three bytes need their length given, since a zero byte would otherwise end the
    // text.
    Write(userDataFolder() / "Selections.txt", "\x01\x02 garbage\nfile /elsewhere/stations.csv\n7 8 x 9\nfile " +
                                                   canonical + "\n2 zz 4\n" + std::string("\xff\xfe\x00", 3));
    Open(file);
    EXPECT_EQ(SelectedNumbers(), (std::vector<std::int32_t>{2, 4}));
    Deselect({3});
    KeepSelection(session_);
    // Index 3 is satellite 4, which leaves 2 of the file's 2 and 4. The opened file moves to the
    // front, and the entry of the other file survives, with the word among its numbers gone.
    EXPECT_EQ(Kept(), (KeptSelections{{.file = canonical, .numbers = {2}},
                                      {.file = "/elsewhere/stations.csv", .numbers = {7, 8, 9}}}));
}

// A downloaded answer loaded without being saved holds other satellites: they are not the file's.
TEST_F(SelectionFileTest, SatellitesLoadedFromNoFileAreNotKeptAsTheFiles) {
    const fs::path file = WriteNumbered("visual.tle", 3, 1);
    Open(file);
    Deselect({1});
    KeepSelection(session_);
    ASSERT_EQ(LoadElementText(session_.catalogue, ElementText(3, 50)), 3);
    // The catalogue now holds 50, 51 and 52 while the last file opened was visual.tle; keeping
    // them under that path would replace 1 and 3.
    KeepSelection(session_);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].numbers, (std::vector<std::int32_t>{1, 3}));
}

TEST_F(SelectionFileTest, TheStartAppliesTheLastFilesSelection) {
    const fs::path file = WriteNumbered("visual.tle", 5, 1);
    Open(file);
    Deselect({0, 1});
    KeepSelection(session_);
    ResetCatalogue(session_.catalogue);
    // Index 0 is satellite 1, which the kept selection leaves out, so the start has to move on to
    // index 2, satellite 3.
    session_.tracking.currentSatellite = 0;
    ReopenLastFile(session_);
    EXPECT_EQ(SelectedNumbers(), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(session_.tracking.currentSatellite, 2) << "the stored one is not selected: the first selected one";
}

TEST_F(SelectionFileTest, TheFileForgotten33FilesAgoHasAllSelected) {
    const fs::path first = WriteNumbered("first.tle", 2, 1);
    Open(first);
    Deselect({0});
    for (int i = 0; i < 32; ++i) {
        Open(WriteNumbered("other" + std::to_string(i) + ".tle", 2, 1));
    }
    // The last of the 32 other files is kept by this call, as nothing has been opened after it
    // yet. That makes 32 newer entries and pushes the first file out, so it opens with both its
    // satellites selected.
    KeepSelection(session_);
    Open(first);
    EXPECT_EQ(SelectedNumbers(), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace lumok
