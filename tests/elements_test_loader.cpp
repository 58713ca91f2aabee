#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "elements/element_loader.h"
#include "elements_test_support.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using test::CatalogueTest;
using test::Group;
using test::NameOf;
using test::SizedGroup;
using test::SizedGroups;
using test::WithCatalogueNumber;

void ExpectSameElements(const ElementSet& got, const ElementSet& want, std::string_view what) {
    EXPECT_EQ(got.catnr, want.catnr) << what;
    EXPECT_EQ(got.epoch, want.epoch) << what;
    EXPECT_EQ(got.xndt2o, want.xndt2o) << what;
    EXPECT_EQ(got.bstar, want.bstar) << what;
    EXPECT_EQ(got.elset, want.elset) << what;
    EXPECT_EQ(got.xincl, want.xincl) << what;
    EXPECT_EQ(got.xnodeo, want.xnodeo) << what;
    EXPECT_EQ(got.eo, want.eo) << what;
    EXPECT_EQ(got.omegao, want.omegao) << what;
    EXPECT_EQ(got.xmo, want.xmo) << what;
    EXPECT_EQ(got.xno, want.xno) << what;
    EXPECT_EQ(got.revnum, want.revnum) << what;
}

ElementSet IssSet() {
    SatelliteCatalogue catalogue;
    EXPECT_EQ(LoadElementText(catalogue, Group(test::kIssName, test::kIssLine1, test::kIssLine2)), 1);
    return catalogue.entries[0];
}

TEST(SizedGroup, HasTheRequestedSize) {
    EXPECT_EQ(SizedGroup(1, 168).size(), 168u);
    EXPECT_EQ(SizedGroups(3, 199).size(), 597u);
}

class LineEndTest : public CatalogueTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(LineEndTest, EveryLineEndGivesTheSameCatalogue) {
    const std::string_view end = GetParam();
    const std::string text = Group(test::kIssName, test::kIssLine1, test::kIssLine2, end) +
                             Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2, end) +
                             Group("SDP", test::kSdpTestLine1, test::kSdpTestLine2, end);
    ASSERT_EQ(LoadElementText(catalogue_, text), 3);
    EXPECT_EQ(NameOf(Entry(0)), "ISS (ZARYA)");
    EXPECT_EQ(NameOf(Entry(2)), "SDP");
    EXPECT_EQ(Entry(1).catnr, 88888);
    EXPECT_EQ(Entry(2).catnr, 11801);
    const ElementSet sdp = Entry(2);
    ExpectSameElements(IssSet(), Entry(0), "the ISS set");
    ASSERT_EQ(LoadElementText(catalogue_, text), 3);
    ExpectSameElements(Entry(2), sdp, "a second load of the same text");
}

INSTANTIATE_TEST_SUITE_P(Ends, LineEndTest, testing::Values("\r\n", "\n", "\r"), [](const auto& tested) -> std::string {
    return tested.param == "\r\n" ? "CrLf" : tested.param == "\n" ? "Lf" : "Cr";
});

// Editors and web pages often leave the last line without its end: its satellite is read.
TEST_F(CatalogueTest, LastLineWithoutALineEndIsRead) {
    for (const std::string_view end : {"\r\n", "\n", "\r"}) {
        std::string text = Group(test::kIssName, test::kIssLine1, test::kIssLine2, end) +
                           Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2, end);
        text.resize(text.size() - end.size());
        ASSERT_EQ(LoadElementText(catalogue_, text), 2) << "ended by "
                                                        << (end.size() == 2 ? "CR LF"
                                                            : end == "\n"   ? "LF"
                                                                            : "CR");
        EXPECT_EQ(Entry(1).revnum, 105) << "the last field of the unended line";
        EXPECT_EQ(Entry(1).xno, 16.05824518);
    }
}

// The two-line form without name lines: each set is named by its catalogue number, and its elements
// are those of the same lines with names.
TEST_F(CatalogueTest, SetsWithoutNameLinesAreReadByTheirLineNumbers) {
    const std::string named = Group(test::kIssName, test::kIssLine1, test::kIssLine2) +
                              Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2) +
                              Group("SDP", test::kSdpTestLine1, test::kSdpTestLine2);
    ASSERT_EQ(LoadElementText(catalogue_, named), 3);
    const SatelliteCatalogue withNames = catalogue_;
    const std::string pairs = std::string(test::kIssLine1) + "\n" + std::string(test::kIssLine2) + "\n" +
                              std::string(test::kSgpTestLine1) + "\n" + std::string(test::kSgpTestLine2) + "\n" +
                              std::string(test::kSdpTestLine1) + "\n" + std::string(test::kSdpTestLine2);
    const std::string mixed = Group(test::kIssName, test::kIssLine1, test::kIssLine2) +
                              std::string(test::kSgpTestLine1) + "\r\n" + std::string(test::kSgpTestLine2) + "\r\n" +
                              Group("SDP", test::kSdpTestLine1, test::kSdpTestLine2);
    const struct {
        std::string_view what;
        const std::string& text;
        std::array<std::string_view, 3> names;
    } cases[] = {{"two-line form", pairs, {"25544", "88888", "11801"}},
                 {"one set without a name among named ones", mixed, {"ISS (ZARYA)", "88888", "SDP"}}};
    for (const auto& c : cases) {
        ASSERT_EQ(LoadElementText(catalogue_, c.text), 3) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(NameOf(Entry(i)), c.names[static_cast<std::size_t>(i)]) << c.what;
            ExpectSameElements(Entry(i), withNames.entries[static_cast<std::size_t>(i)], c.what);
            EXPECT_EQ(catalogue_.selected[static_cast<std::size_t>(i)], 1) << c.what;
        }
    }
}

// A name that begins like a line 1 still names the set that follows it.
TEST_F(CatalogueTest, ANameThatBeginsWithOneIsStillAName) {
    const ElementSet iss = IssSet();
    ASSERT_EQ(LoadElementText(catalogue_, Group("1 KUNS-PF", test::kIssLine1, test::kIssLine2)), 1);
    EXPECT_EQ(NameOf(Entry(0)), "1 KUNS-PF");
    ExpectSameElements(Entry(0), iss, "the ISS set");
}

class NameLengthTest : public CatalogueTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(NameLengthTest, KeepsTwentyFourCharactersAndReadsTheLinesAfter) {
    std::string name;
    for (std::size_t i = 0; i < GetParam(); ++i) {
        name += static_cast<char>('A' + i % 26);
    }
    const ElementSet iss = IssSet();
    ASSERT_EQ(LoadElementText(catalogue_, Group(name, test::kIssLine1, test::kIssLine2) +
                                              Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2)),
              2);
    EXPECT_EQ(NameOf(Entry(0)), name.substr(0, 24));
    ExpectSameElements(Entry(0), iss, "after a name of " + std::to_string(GetParam()));
    EXPECT_EQ(Entry(1).catnr, 88888);
}

// "Length24" for a case of 24 characters.
std::string LengthName(const testing::TestParamInfo<std::size_t>& tested) {
    return "Length" + std::to_string(tested.param);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NameLengthTest, testing::Values(0, 1, 23, 24, 25, 40, 79, 80, 200), LengthName);

class LineLengthTest : public CatalogueTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(LineLengthTest, UsesTheFirstSeventyNineCharacters) {
    std::string line1(test::kIssLine1), line2(test::kIssLine2);
    line1.resize(GetParam(), 'X');
    line2.resize(GetParam(), '9');
    const ElementSet iss = IssSet();
    ASSERT_EQ(LoadElementText(catalogue_, Group(test::kIssName, line1, line2) +
                                              Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2)),
              2);
    ExpectSameElements(Entry(0), iss, "lines of " + std::to_string(GetParam()));
    EXPECT_EQ(NameOf(Entry(1)), "SGP");
}

INSTANTIATE_TEST_SUITE_P(Lengths, LineLengthTest, testing::Values(69, 78, 79, 80, 81, 200), LengthName);

struct LimitCase {
    std::string_view what;
    std::size_t groupBytes;
    int groups;
    int expected;
};

class LoadLimitTest : public CatalogueTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LoadLimitTest, HoldsEveryGroupOfTheText) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(LoadElementText(catalogue_, SizedGroups(c.groups, c.groupBytes)), c.expected) << c.what;
    EXPECT_EQ(catalogue_.count, c.expected) << c.what;
    EXPECT_EQ(Entry(c.expected - 1).catnr, c.expected) << c.what;
    EXPECT_EQ(catalogue_.selected.size(), static_cast<std::size_t>(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Limits, LoadLimitTest,
                         testing::Values(LimitCase{"400 groups", 168, 400, 400}, LimitCase{"401 groups", 168, 401, 401},
                                         LimitCase{"12000 groups", 168, 12000, 12000},
                                         // 74227 bytes: once cut at 74000 bytes, inside group 372.
                                         LimitCase{"long groups past 74000 bytes", 199, 373, 373}),
                         lumok::test::CaseNameFromWhat());

TEST_F(CatalogueTest, CatalogueNumberZeroEndsTheLoad) {
    const std::string text = Group("A", WithCatalogueNumber(test::kIssLine1, 1), test::kIssLine2) +
                             Group("B", WithCatalogueNumber(test::kIssLine1, 2), test::kIssLine2) +
                             Group("C", WithCatalogueNumber(test::kIssLine1, 0), test::kIssLine2) +
                             Group("D", WithCatalogueNumber(test::kIssLine1, 4), test::kIssLine2);
    EXPECT_EQ(LoadElementText(catalogue_, text), 2);
    EXPECT_EQ(catalogue_.entries.size(), 2u) << "the refused group's pieces are not kept";
    EXPECT_EQ(catalogue_.selected, (std::vector<std::int32_t>{1, 1}));
}

struct CutLineCase {
    std::string_view what;
    std::size_t kept;  // characters of the middle set's line 2
};

void PrintTo(const CutLineCase& c, std::ostream* out) { *out << c.what; }

class CutLineTwoTest : public CatalogueTest, public testing::WithParamInterface<CutLineCase> {};

// A line 2 that stops before the mean motion's last column is a damaged set, not one of mean motion
// 0 that would show as decayed: it is skipped and counted, and the sets after it are read.
TEST_P(CutLineTwoTest, IsSkippedAndCounted) {
    const std::string text =
        Group("A", WithCatalogueNumber(test::kIssLine1, 1), test::kIssLine2) +
        Group("B", WithCatalogueNumber(test::kIssLine1, 2), test::kIssLine2.substr(0, GetParam().kept)) +
        Group("C", WithCatalogueNumber(test::kIssLine1, 3), test::kIssLine2);
    const ElementLoadReport report = LoadElements(catalogue_, text);
    EXPECT_EQ(report.count, 2);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(Entry(0).catnr, 1);
    EXPECT_EQ(Entry(1).catnr, 3);
    EXPECT_EQ(Entry(1).xno, 15.72125391);
}

INSTANTIATE_TEST_SUITE_P(Places, CutLineTwoTest,
                         testing::Values(CutLineCase{"in the mean anomaly", 50},
                                         CutLineCase{"after the mean anomaly", 52},
                                         CutLineCase{"in the mean motion's fraction", 60},
                                         CutLineCase{"one column short of the mean motion", 62},
                                         CutLineCase{"after the line number", 2}),
                         lumok::test::CaseNameFromWhat());

// A cut file's last line 2 is damaged all the same.
TEST_F(CatalogueTest, ACutLastLineTwoIsSkippedAndCounted) {
    std::string text = Group(test::kIssName, test::kIssLine1, test::kIssLine2) +
                       Group("SGP", test::kSgpTestLine1, test::kSgpTestLine2);
    text.resize(text.find("110.5714"));
    const ElementLoadReport report = LoadElements(catalogue_, text);
    EXPECT_EQ(report.count, 1);
    EXPECT_EQ(report.skipped, 1);
}

// The report's test sets end at the mean motion: whole, and read.
TEST_F(CatalogueTest, ALineTwoEndingAtTheMeanMotionIsWhole) {
    const ElementLoadReport report = LoadElements(catalogue_, Group("SDP", test::kSdpTestLine1, test::kSdpTestLine2));
    EXPECT_EQ(report.count, 1);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_EQ(Entry(0).xno, 2.28537848);
}

struct NothingCase {
    std::string_view what;
    std::string text;
};

class LoadsNothingTest : public CatalogueTest, public testing::WithParamInterface<NothingCase> {};

TEST_P(LoadsNothingTest, CountIsZero) {
    ASSERT_EQ(LoadElementText(catalogue_, SizedGroups(400, 168)), 400);
    EXPECT_EQ(LoadElementText(catalogue_, GetParam().text), 0) << GetParam().what;
    EXPECT_EQ(catalogue_.count, 0);
    EXPECT_EQ(catalogue_.selected[0], 0);
    // What shows of an empty catalogue is the empty entry, not pieces of the text.
    EXPECT_EQ(NameOf(Entry(0)), "No satellite ");
    EXPECT_EQ(Entry(0).catnr, 0);
    EXPECT_EQ(Entry(0).xno, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LoadsNothingTest,
    testing::Values(NothingCase{"no bytes", ""},
                    NothingCase{
                        "the empty entry's template lines",
                        Group("No satellite ", "1 00000U 00000A   00000.00000000  .00000000  00000-0  00000-3 0  0000",
                              "2 00000  00.0000  00.0000 0000000 000.0000 000.0000 00.00000000000000")},
                    NothingCase{"a header line before the groups",
                                "Element sets of today\r\n" + Group(test::kIssName, test::kIssLine1, test::kIssLine2)},
                    NothingCase{"a web page", "<html><body>Not found</body></html>\n"},
                    NothingCase{"a name and line 1 only",
                                std::string(test::kIssName) + "\r\n" + std::string(test::kIssLine1) + "\r\n"}),
    lumok::test::CaseNameFromWhat());

TEST_F(CatalogueTest, LoadSelectsTheLoadedSatellitesOnly) {
    ASSERT_EQ(LoadElementText(catalogue_, SizedGroups(400, 168)), 400);
    ASSERT_EQ(LoadElementText(catalogue_, SizedGroups(3, 168)), 3);
    EXPECT_EQ(catalogue_.selected, (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(catalogue_.entries.size(), 3u) << "no entries are left from the larger load";
}

TEST_F(CatalogueTest, LoadStartsReadingAtTheFirstByteWhateverTheLastLoadLeft) {
    const std::string stopped = Group("A", WithCatalogueNumber(test::kIssLine1, 0), test::kIssLine2) +
                                Group("B", WithCatalogueNumber(test::kIssLine1, 2), test::kIssLine2);
    ASSERT_EQ(LoadElementText(catalogue_, stopped), 0);
    EXPECT_EQ(LoadElementText(catalogue_, SizedGroups(2, 168)), 2);
}

TEST_F(CatalogueTest, ListenerHearsEveryLoad) {
    int loadsSeen = 0;
    const ElementLoadListener listener = [&loadsSeen] { ++loadsSeen; };
    LoadElements(catalogue_, SizedGroups(2, 168), listener);
    LoadElements(catalogue_, "", listener);
    LoadElements(catalogue_, "garbage", listener);
    EXPECT_EQ(loadsSeen, 3);
    LoadElementText(catalogue_, "");
    EXPECT_EQ(loadsSeen, 3);
}

}  // namespace
}  // namespace lumok
