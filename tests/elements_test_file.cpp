#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "elements/element_file.h"
#include "elements_test_support.h"
#include "generated_catalogue.h"
#include "platform/message_box.h"
#include "platform_test_files.h"
#include "test_case_names.h"

namespace lumok {
namespace {

namespace fs = std::filesystem;
using test::CatalogueTest;
using test::kElementFixtures;
using test::NameOf;
using test::SizedGroup;
using test::SizedGroups;

class ElementFileTest : public CatalogueTest {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string prefix = std::string("lumok_") + info->test_suite_name() + "_" + info->name();
        std::replace(prefix.begin(), prefix.end(), '/', '_');
        // A folder of its own, which another build's run of the same test cannot remove under it.
        directory_ = test::MakeTemporaryFolder(prefix);
        ASSERT_FALSE(directory_.empty());
    }
    void TearDown() override { fs::remove_all(directory_); }

    fs::path Write(std::string_view name, std::string_view bytes) const {
        const fs::path path = directory_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path directory_;
};

void ExpectNoMessage(const platform::MessageBoxRecorder& recorder) {
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front().text;
}

void ExpectFileError(const platform::MessageBoxRecorder& recorder, std::string_view text) {
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages().front().text, text);
    EXPECT_EQ(recorder.messages().front().caption, "") << "the system's default caption";
    EXPECT_EQ(recorder.messages().front().icon, platform::MessageIcon::error);
}

struct VariantCase {
    std::string_view file;
    bool paddedNames;
};

class FileVariantTest : public ElementFileTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(FileVariantTest, GivesTheStandardFilesCatalogue) {
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "standard_crlf.tle"));
    ASSERT_EQ(catalogue_.count, 3);
    const SatelliteCatalogue standard = catalogue_;
    const platform::MessageBoxRecorder recorder;
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / GetParam().file));
    ExpectNoMessage(recorder);
    ASSERT_EQ(catalogue_.count, 3) << GetParam().file;
    const std::string_view names[] = {"ISS (ZARYA)", "MOLNIYA 3-50", "INTELSAT 10-02"};
    for (int i = 0; i < 3; ++i) {
        const ElementSet& got = Entry(i);
        const ElementSet& want = standard.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(NameOf(got), GetParam().paddedNames ? NameOf(want) : names[i]) << GetParam().file;
        EXPECT_EQ(got.catnr, want.catnr);
        EXPECT_EQ(got.epoch, want.epoch);
        EXPECT_EQ(got.bstar, want.bstar);
        EXPECT_EQ(got.eo, want.eo);
        EXPECT_EQ(got.xmo, want.xmo);
        EXPECT_EQ(got.xno, want.xno);
        EXPECT_EQ(got.revnum, want.revnum);
    }
    EXPECT_EQ(NameOf(standard.entries[1]), "MOLNIYA 3-50            ") << "24 characters as stored in the file";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FileVariantTest,
                         testing::Values(VariantCase{"standard_crlf.tle", true},
                                         VariantCase{"short_names_lf.tle", false},
                                         VariantCase{"long_lines_crlf.tle", true}),
                         [](const auto& tested) { return lumok::test::ReadableCaseName(tested.param.file); });

struct CountCase {
    std::string_view file;
    int count;
};

class FixtureCountTest : public ElementFileTest, public testing::WithParamInterface<CountCase> {};

TEST_P(FixtureCountTest, LoadsTheCompleteGroups) {
    const platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(ReadElementFile(catalogue_, kElementFixtures / GetParam().file));
    ExpectNoMessage(recorder);
    EXPECT_EQ(catalogue_.count, GetParam().count) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureCountTest,
                         testing::Values(CountCase{"no_final_line_end.tle", 3}, CountCase{"template_only.tle", 0},
                                         CountCase{"report_test_sets.tle", 2}, CountCase{"csv_names.tle", 4}),
                         [](const auto& tested) { return lumok::test::ReadableCaseName(tested.param.file); });

// The service's two-line form of four of the sample file's sets, without name lines: the same
// elements as the named sets (read as three-line groups they gave an eccentricity of 0.04 and a mean
// motion of 0.00003 revolutions a day).
TEST_F(ElementFileTest, TheTwoLineFormGivesTheElementsOfTheNamedSets) {
    ASSERT_TRUE(ReadElementFile(catalogue_, "elements/sample.tle"));
    const SatelliteCatalogue named = catalogue_;
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "two_line_form.tle"));
    ASSERT_EQ(catalogue_.count, 4);
    for (int i = 0; i < catalogue_.count; ++i) {
        const ElementSet& got = Entry(i);
        const auto same = std::find_if(named.entries.begin(), named.entries.begin() + named.count,
                                       [&](const ElementSet& set) { return set.catnr == got.catnr; });
        ASSERT_NE(same, named.entries.begin() + named.count) << got.catnr;
        EXPECT_EQ(NameOf(got), std::to_string(got.catnr));
        EXPECT_EQ(got.eo, same->eo) << got.catnr;
        EXPECT_EQ(got.xno, same->xno) << got.catnr;
        EXPECT_EQ(got.epoch, same->epoch) << got.catnr;
        EXPECT_EQ(got.xmo, same->xmo) << got.catnr;
        EXPECT_EQ(got.bstar, same->bstar) << got.catnr;
    }
    EXPECT_EQ(Entry(1).catnr, 25933);
    EXPECT_EQ(Entry(1).eo, 0.0105378);
    EXPECT_EQ(Entry(1).xno, 2.00558652);
}

TEST_F(ElementFileTest, ReportTestSetsAreReadAsTheyStand) {
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "report_test_sets.tle"));
    ASSERT_EQ(catalogue_.count, 2);
    EXPECT_EQ(Entry(0).catnr, 88888);
    EXPECT_EQ(Entry(0).elset, 8);
    EXPECT_EQ(Entry(0).revnum, 105);
    EXPECT_EQ(Entry(1).catnr, 11801);
    EXPECT_DOUBLE_EQ(Entry(1).bstar, 0.14311e-1);
    EXPECT_DOUBLE_EQ(Entry(1).xno, 2.28537848);
    EXPECT_EQ(Entry(1).elset, 0) << "beyond the end of the short line 1";
    EXPECT_EQ(Entry(1).revnum, 0) << "beyond the end of the short line 2";
}

TEST_F(ElementFileTest, MissingFileLeavesTheCatalogueAndSaysSo) {
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "standard_crlf.tle"));
    int loads = 0;
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(ReadElementFile(catalogue_, directory_ / "missing.tle", [&loads] { ++loads; }));
    ExpectFileError(recorder, "I can't open the file!");
    EXPECT_EQ(catalogue_.count, 3);
    EXPECT_EQ(catalogue_.selected[2], 1);
    EXPECT_EQ(NameOf(Entry(0)), "ISS (ZARYA)             ");
    EXPECT_EQ(loads, 0) << "nothing was loaded";
}

TEST_F(ElementFileTest, FailedReadSaysSoAndLoadsOnlyWhatWasRead) {
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "standard_crlf.tle"));
    const platform::MessageBoxRecorder recorder;
    // A directory opens for reading here, but yields no bytes.
    EXPECT_TRUE(ReadElementFile(catalogue_, directory_));
    ExpectFileError(recorder, "Read failed!");
    EXPECT_EQ(catalogue_.count, 0);
}

TEST_F(ElementFileTest, SetsWithACutLineTwoAreSkippedAndSaidSo) {
    std::string text = test::Group(test::kIssName, test::kIssLine1, test::kIssLine2) +
                       test::Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2);
    text.resize(text.find("110.5714"));
    const platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(ReadElementFile(catalogue_, Write("cut.tle", text)));
    EXPECT_EQ(catalogue_.count, 1);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "1 element sets in the file were skipped: their line 2 is cut short.");
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::none);
}

TEST_F(ElementFileTest, EmptyFileLoadsNothingQuietly) {
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "standard_crlf.tle"));
    const platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(ReadElementFile(catalogue_, Write("empty.tle", "")));
    ExpectNoMessage(recorder);
    EXPECT_EQ(catalogue_.count, 0);
}

// Padded with a last line of blanks, which both formats pass over.
std::string PaddedTo(std::string text, std::size_t size) {
    text.append(size - text.size() - 1, ' ');
    return text + '\n';
}

// Real sets copied with turned nodes and anomalies, numbered past 99999, as today's groups hold them.
std::string Generated(int count, test::GeneratedFormat format) {
    return test::GeneratedCatalogueFromFile((kElementFixtures / "standard_crlf.tle").string(), count, format);
}

struct LimitFileCase {
    std::string_view what;
    std::function<std::string()> text;
    int expected;  // sets loaded; -1 for a file refused
};

class ReadLimitTest : public ElementFileTest, public testing::WithParamInterface<LimitFileCase> {};

TEST_P(ReadLimitTest, ReadsWholeFilesUpToTheLimitAndRefusesLarger) {
    const LimitFileCase& c = GetParam();
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "standard_crlf.tle"));
    const int before = catalogue_.count;
    const fs::path file = Write("big.txt", c.text());
    const platform::MessageBoxRecorder recorder;
    if (c.expected < 0) {
        EXPECT_FALSE(ReadElementFile(catalogue_, file)) << c.what;
        ASSERT_EQ(recorder.messages().size(), 1u) << c.what;
        EXPECT_EQ(recorder.messages()[0].text, kElementFileTooLargeText);
        EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::error);
        EXPECT_EQ(catalogue_.count, before) << "the satellites loaded before are kept";
        return;
    }
    ASSERT_TRUE(ReadElementFile(catalogue_, file)) << c.what;
    ExpectNoMessage(recorder);
    ASSERT_EQ(catalogue_.count, c.expected) << c.what;
    EXPECT_EQ(Entry(c.expected - 1).catnr, test::kFirstGeneratedNumber + c.expected - 1) << c.what;
    EXPECT_EQ(std::count(catalogue_.selected.begin(), catalogue_.selected.end(), 1), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadLimitTest,
    testing::Values(
        LimitFileCase{"12000 two-line sets", [] { return Generated(12000, test::GeneratedFormat::twoLine); }, 12000},
        LimitFileCase{"12000 OMM CSV sets", [] { return Generated(12000, test::GeneratedFormat::ommCsv); }, 12000},
        LimitFileCase{"two-line text of exactly the limit",
                      [] { return PaddedTo(Generated(500, test::GeneratedFormat::twoLine), kElementFileBytes); }, 500},
        LimitFileCase{"two-line text one byte over the limit",
                      [] { return PaddedTo(Generated(500, test::GeneratedFormat::twoLine), kElementFileBytes + 1); },
                      -1},
        LimitFileCase{"OMM CSV of exactly the limit",
                      [] { return PaddedTo(Generated(500, test::GeneratedFormat::ommCsv), kElementFileBytes); }, 500},
        LimitFileCase{"OMM CSV one byte over the limit",
                      [] { return PaddedTo(Generated(500, test::GeneratedFormat::ommCsv), kElementFileBytes + 1); },
                      -1}),
    lumok::test::CaseNameFromWhat());

struct BundledCase {
    std::string_view file;
    int count;
    std::string_view namePrefix;
};

class BundledElementsTest : public ElementFileTest, public testing::WithParamInterface<BundledCase> {};

TEST_P(BundledElementsTest, LoadEveryGroup) {
    // Resources lie beside the programs, and the tests run there.
    ASSERT_TRUE(ReadElementFile(catalogue_, fs::path("elements") / GetParam().file));
    ASSERT_EQ(catalogue_.count, GetParam().count) << "a group that does not read ends the load early";
    std::set<int> numbers;
    for (int i = 0; i < catalogue_.count; ++i) {
        numbers.insert(Entry(i).catnr);
        EXPECT_GT(Entry(i).epoch, 26000.0) << NameOf(Entry(i));
        EXPECT_GT(Entry(i).xno, 1.0) << NameOf(Entry(i));
    }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(GetParam().count));
    EXPECT_EQ(NameOf(Entry(0)).substr(0, GetParam().namePrefix.size()), GetParam().namePrefix);
}

INSTANTIATE_TEST_SUITE_P(Resources, BundledElementsTest,
                         testing::Values(BundledCase{"sample.tle", 22, "ISS (ZARYA)"},
                                         BundledCase{"iridium.tle", 5, "IRIDIUM"}),
                         [](const auto& tested) { return lumok::test::ReadableCaseName(tested.param.file); });

}  // namespace
}  // namespace lumok
