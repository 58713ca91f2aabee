#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "elements/element_info.h"
#include "elements/element_parser.h"
#include "elements/empty_entry.h"
#include "elements/line_reader.h"
#include "elements/working_set.h"
#include "elements_test_support.h"
#include "platform/message_box.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using test::CatalogueTest;
using test::NameOf;

struct LineCase {
    std::string_view what;
    std::string_view text;
    std::size_t size;  // of the destination, terminating zero included
    std::vector<std::string> lines;
};

class ReadTextLineTest : public CatalogueTest, public testing::WithParamInterface<LineCase> {};

TEST_P(ReadTextLineTest, ReturnsTerminatedLinesThenStartsAgain) {
    const LineCase& c = GetParam();
    std::vector<char> line(c.size, 'x');
    TextLineReader reader;
    for (const std::string& expected : c.lines) {
        ASSERT_TRUE(ReadTextLine(reader, c.text, line)) << c.what;
        EXPECT_EQ(LineText(line), expected) << c.what;
        EXPECT_TRUE(std::all_of(line.begin() + static_cast<std::ptrdiff_t>(expected.size()), line.end(),
                                [](char b) { return b == '\0'; }))
            << c.what << ": the rest of the destination is cleared";
    }
    EXPECT_FALSE(ReadTextLine(reader, c.text, line)) << c.what;
    EXPECT_EQ(LineText(line), "") << c.what;
    if (!c.lines.empty()) {
        ASSERT_TRUE(ReadTextLine(reader, c.text, line)) << c.what << ": a failed read starts again at the first byte";
        EXPECT_EQ(LineText(line), c.lines.front()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextLineTest,
    testing::Values(LineCase{"CR LF", "ab\r\ncd\r\n", 80, {"ab", "cd"}}, LineCase{"LF", "ab\ncd\n", 80, {"ab", "cd"}},
                    LineCase{"CR", "ab\rcd\r", 80, {"ab", "cd"}},
                    LineCase{"empty lines", "\r\n\nab\n", 80, {"", "", "ab"}},
                    LineCase{"LF CR ends two lines", "ab\n\rcd\n", 80, {"ab", "", "cd"}},
                    LineCase{"last line without an end is lost", "ab\ncd", 80, {"ab"}},
                    LineCase{"no line end at all", "abc", 80, {}}, LineCase{"empty text", "", 80, {}},
                    LineCase{"CR as the very last byte", "ab\r", 80, {"ab"}},
                    LineCase{"longer line cut, its rest skipped", "abcdef\nxy\n", 4, {"abc", "xy"}},
                    LineCase{"cut line ended by CR LF", "abcdef\r\nxy\r\n", 4, {"abc", "xy"}},
                    LineCase{"line that just fits", "abc\n", 4, {"abc"}},
                    LineCase{"destination of one byte keeps nothing", "abc\nde\n", 1, {"", ""}}),
    lumok::test::CaseNameFromWhat());

// The last line of a whole file counts without its end; then the reader fails and starts again.
TEST_F(CatalogueTest, ReadTextLineReadsAnUnendedLastLineWhenAsked) {
    const struct {
        std::string_view what;
        std::string_view text;
        std::vector<std::string> lines;
    } cases[] = {{"unended last line", "ab\ncd", {"ab", "cd"}},
                 {"no line end at all", "abc", {"abc"}},
                 {"ended last line", "ab\r\n", {"ab"}},
                 {"empty text", "", {}}};
    std::vector<char> line(80);
    for (const auto& c : cases) {
        TextLineReader reader;
        for (const std::string& expected : c.lines) {
            ASSERT_TRUE(ReadTextLine(reader, c.text, line, UnendedLastLine::read)) << c.what;
            EXPECT_EQ(LineText(line), expected) << c.what;
        }
        EXPECT_FALSE(ReadTextLine(reader, c.text, line, UnendedLastLine::read)) << c.what;
        if (!c.lines.empty()) {
            ASSERT_TRUE(ReadTextLine(reader, c.text, line, UnendedLastLine::read)) << c.what;
            EXPECT_EQ(LineText(line), c.lines.front()) << c.what << ": a failed read starts again at the first byte";
        }
    }
}

TEST_F(CatalogueTest, ReadTextLineOfAnotherTextAfterAShorterOneFailsAndRestarts) {
    std::vector<char> line(80);
    TextLineReader reader;
    ASSERT_TRUE(ReadTextLine(reader, "a long first line\n", line));
    EXPECT_FALSE(ReadTextLine(reader, "x\n", line)) << "the position lies past the end of the shorter text";
    ASSERT_TRUE(ReadTextLine(reader, "x\n", line));
    EXPECT_EQ(LineText(line), "x");
}

// Published elements of the three sets, in file units.
struct ParseCase {
    std::string_view what;
    std::string_view line1, line2;
    ElementSet expected;
};

ElementSet Elements(std::int32_t catnr, double epoch, double xndt2o, double bstar, std::int32_t elset, double xincl,
                    double xnodeo, double eo, double omegao, double xmo, double xno, std::int32_t revnum) {
    ElementSet set;
    set.catnr = catnr;
    set.epoch = epoch;
    set.xndt2o = xndt2o;
    set.bstar = bstar;
    set.elset = elset;
    set.xincl = xincl;
    set.xnodeo = xnodeo;
    set.eo = eo;
    set.omegao = omegao;
    set.xmo = xmo;
    set.xno = xno;
    set.revnum = revnum;
    return set;
}

class ParseElementSetTest : public CatalogueTest, public testing::WithParamInterface<ParseCase> {};

TEST_P(ParseElementSetTest, ReadsEveryFieldInFileUnits) {
    const ParseCase& c = GetParam();
    ASSERT_TRUE(ParseElementSet(catalogue_, "NAME", c.line1, c.line2, 7)) << c.what;
    const ElementSet& got = Entry(7);
    const ElementSet& want = c.expected;
    EXPECT_EQ(got.catnr, want.catnr) << c.what;
    EXPECT_DOUBLE_EQ(got.epoch, want.epoch) << c.what;
    EXPECT_DOUBLE_EQ(got.xndt2o, want.xndt2o) << c.what;
    EXPECT_EQ(got.xndd6o, 0.0) << c.what;
    EXPECT_DOUBLE_EQ(got.bstar, want.bstar) << c.what;
    EXPECT_EQ(got.elset, want.elset) << c.what;
    EXPECT_DOUBLE_EQ(got.xincl, want.xincl) << c.what;
    EXPECT_DOUBLE_EQ(got.xnodeo, want.xnodeo) << c.what;
    EXPECT_DOUBLE_EQ(got.eo, want.eo) << c.what;
    EXPECT_DOUBLE_EQ(got.omegao, want.omegao) << c.what;
    EXPECT_DOUBLE_EQ(got.xmo, want.xmo) << c.what;
    EXPECT_DOUBLE_EQ(got.xno, want.xno) << c.what;
    EXPECT_EQ(got.revnum, want.revnum) << c.what;
    EXPECT_EQ(NameOf(got), "NAME") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    PublishedSets, ParseElementSetTest,
    testing::Values(ParseCase{"ISS 2008", test::kIssLine1, test::kIssLine2,
                              Elements(25544, 8264.51782528, -2.182e-5, -1.1606e-5, 292, 51.6416, 247.4627, 0.0006703,
                                       130.5360, 325.0288, 15.72125391, 56353)},
                    // The report's input listing: BSTAR 0.66816e-4, XNDT2O 0.73094e-3.
                    ParseCase{"report set 88888", test::kSgpTestLine1, test::kSgpTestLine2,
                              Elements(88888, 80275.98708465, 0.00073094, 0.66816e-4, 8, 72.8435, 115.9689, 0.0086731,
                                       52.6988, 110.5714, 16.05824518, 105)},
                    ParseCase{"report set 11801, short lines", test::kSdpTestLine1, test::kSdpTestLine2,
                              Elements(11801, 80230.29629788, 0.01431103, 0.14311e-1, 0, 46.7916, 230.4354, 0.7318036,
                                       47.4722, 10.4117, 2.28537848, 0)}),
    lumok::test::CaseNameFromWhat());

// One field of the ISS set rewritten in place.
struct FieldCase {
    std::string_view what;
    int line;            // 1 or 2
    std::size_t column;  // of the first replaced character, from 1
    std::string_view text;
    double (*field)(const ElementSet&);
    double expected;
};

double Bstar(const ElementSet& s) { return s.bstar; }
double Ndot(const ElementSet& s) { return s.xndt2o; }
double Eccentricity(const ElementSet& s) { return s.eo; }
double MeanMotion(const ElementSet& s) { return s.xno; }
double MeanAnomaly(const ElementSet& s) { return s.xmo; }
double Epoch(const ElementSet& s) { return s.epoch; }
double Inclination(const ElementSet& s) { return s.xincl; }
double Catalogue(const ElementSet& s) { return s.catnr; }
double Revolution(const ElementSet& s) { return s.revnum; }

class FieldDecodingTest : public CatalogueTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(FieldDecodingTest, ReadsTheField) {
    const FieldCase& c = GetParam();
    std::string line1(test::kIssLine1), line2(test::kIssLine2);
    std::string& line = c.line == 1 ? line1 : line2;
    line.replace(c.column - 1, c.text.size(), c.text);
    ParseElementSet(catalogue_, "X", line1, line2, 0);
    EXPECT_DOUBLE_EQ(c.field(Entry(0)), c.expected) << c.what << ": " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldDecodingTest,
    testing::Values(FieldCase{"B* negative", 1, 54, "-11606-4", Bstar, -1.1606e-5},
                    FieldCase{"B* with a blank sign and zero mantissa", 1, 54, " 00000-0", Bstar, 0.0},
                    FieldCase{"B* with a plus sign", 1, 54, "+12345-3", Bstar, 1.2345e-4},
                    FieldCase{"B* with a positive exponent", 1, 54, " 50000+1", Bstar, 5.0},
                    FieldCase{"B* exponent -9", 1, 54, "-10000-9", Bstar, -1e-10},
                    FieldCase{"first derivative negative", 1, 34, "-.00002182", Ndot, -2.182e-5},
                    FieldCase{"first derivative with a blank sign", 1, 34, " .00073094", Ndot, 7.3094e-4},
                    FieldCase{"first derivative with a plus sign", 1, 34, "+.01431103", Ndot, 0.01431103},
                    FieldCase{"eccentricity's implied point", 2, 27, "0006703", Eccentricity, 0.0006703},
                    FieldCase{"large eccentricity", 2, 27, "7318036", Eccentricity, 0.7318036},
                    FieldCase{"smallest eccentricity", 2, 27, "0000001", Eccentricity, 1e-7},
                    FieldCase{"mean motion", 2, 53, "15.72125391", MeanMotion, 15.72125391},
                    FieldCase{"mean motion below 10", 2, 53, " 2.28537848", MeanMotion, 2.28537848},
                    FieldCase{"mean anomaly with its point", 2, 44, " 10.4117", MeanAnomaly, 10.4117},
                    FieldCase{"mean anomaly 0", 2, 44, "  0.0000", MeanAnomaly, 0.0},
                    FieldCase{"mean anomaly of blanks", 2, 44, "        ", MeanAnomaly, 0.0},
                    FieldCase{"epoch in 2026", 1, 19, "26240.64864997", Epoch, 26240.64864997},
                    FieldCase{"epoch whole part not numeric", 1, 19, "ABCDE", Epoch, 0.51782528},
                    FieldCase{"inclination over 100 degrees", 2, 9, "102.7887", Inclination, 102.7887},
                    FieldCase{"a blank inside a field is removed", 1, 3, "25 44", Catalogue, 2544},
                    FieldCase{"catalogue number with leading blanks", 1, 3, "  544", Catalogue, 544},
                    FieldCase{"revolution number with blanks", 2, 64, "  105", Revolution, 105}),
    lumok::test::CaseNameFromWhat());

TEST_F(CatalogueTest, ParseElementSetRefusesCatalogueNumberZeroButWritesTheEntry) {
    std::string line1(test::kIssLine1);
    line1.replace(2, 5, "00000");
    EXPECT_FALSE(ParseElementSet(catalogue_, "ZERO", line1, test::kIssLine2, 3));
    EXPECT_EQ(NameOf(Entry(3)), "ZERO");
    EXPECT_DOUBLE_EQ(Entry(3).xno, 15.72125391);
}

TEST_F(CatalogueTest, ParseElementSetAtANegativeIndexWritesNothing) {
    EXPECT_FALSE(ParseElementSet(catalogue_, "X", test::kIssLine1, test::kIssLine2, -1));
    EXPECT_TRUE(catalogue_.entries.empty());
}

TEST_F(CatalogueTest, ParseElementSetPastTheEndGrowsTheTableWithUnselectedEntries) {
    ASSERT_TRUE(ParseElementSet(catalogue_, "X", test::kIssLine1, test::kIssLine2, 12000));
    ASSERT_EQ(catalogue_.entries.size(), 12001u);
    ASSERT_EQ(catalogue_.selected.size(), 12001u);
    EXPECT_EQ(Entry(12000).catnr, 25544);
    EXPECT_EQ(Entry(11999).catnr, 0);
    EXPECT_EQ(catalogue_.selected[12000], 0);
}

TEST_F(CatalogueTest, ParseElementSetKeepsTwentyFourCharactersOfAName) {
    ParseElementSet(catalogue_, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", test::kIssLine1, test::kIssLine2, 0);
    EXPECT_EQ(NameOf(Entry(0)), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(Entry(0).name.back(), '\0');
}

TEST_F(CatalogueTest, EmptyEntryIsNoSatelliteWithEveryElementZero) {
    ParseElementSet(catalogue_, "OLD", test::kIssLine1, test::kIssLine2, 0);
    catalogue_.count = 5;
    InstallEmptyEntry(catalogue_);
    const ElementSet& set = Entry(0);
    EXPECT_EQ(NameOf(set), "No satellite ");
    EXPECT_EQ(set.catnr, 0);
    EXPECT_EQ(set.elset, 0);
    EXPECT_EQ(set.revnum, 0);
    for (const double value :
         {set.epoch, set.xndt2o, set.xndd6o, set.bstar, set.xincl, set.xnodeo, set.eo, set.omegao, set.xmo, set.xno}) {
        EXPECT_EQ(value, 0.0);
    }
    EXPECT_EQ(catalogue_.count, 5) << "the caller sets the count";
}

TEST_F(CatalogueTest, CopyToWorkingSetCopiesTheElementsAndClearsThePeriod) {
    ParseElementSet(catalogue_, test::kIssName, test::kIssLine1, test::kIssLine2, 4);
    ElementSet working;
    working.period = 92.5;
    working.deep = 1;
    working.xno = 0.06;  // model units left from an earlier start
    ASSERT_TRUE(CopyToWorkingSet(catalogue_, 4, working));
    const ElementSet& entry = Entry(4);
    EXPECT_EQ(NameOf(working), "ISS (ZARYA)");
    EXPECT_EQ(working.catnr, entry.catnr);
    EXPECT_EQ(working.epoch, entry.epoch);
    EXPECT_EQ(working.xndt2o, entry.xndt2o);
    EXPECT_EQ(working.bstar, entry.bstar);
    EXPECT_EQ(working.xno, entry.xno);
    EXPECT_EQ(working.revnum, entry.revnum);
    EXPECT_EQ(working.period, 0.0);
    EXPECT_EQ(working.deep, 1) << "left for the front end";
}

TEST_F(CatalogueTest, CopyToWorkingSetOutsideTheTableLeavesTheWorkingSet) {
    ElementSet working;
    working.period = 92.5;
    EXPECT_FALSE(CopyToWorkingSet(catalogue_, 0, working));
    EXPECT_FALSE(CopyToWorkingSet(catalogue_, -1, working));
    EXPECT_EQ(working.period, 92.5);
}

TEST_F(CatalogueTest, ElementInfoTextOfTheIssSet) {
    ParseElementSet(catalogue_, test::kIssName, test::kIssLine1, test::kIssLine2, 0);
    // The period is 1440 / 15.72125391 = 91.5957 minutes.
    EXPECT_EQ(ElementInfoText(Entry(0)),
              " Norad# 25544\r\n Epoch 8264.51782528 days \r\n elset 292\r\n Inclination 51.6416\r\n"
              " Ra of A. Node 247.4627\r\n Eccentricity 0.0006703\r\n Arg. of Peri. 130.5360\r\n"
              " Mean anomaly 325.0288\r\n Rot. per d. 15.72125391\r\n Period (91.5957min)\r\n"
              " xndt2o -0.00002182\r\n bstar -0.000011606 1/r revnum 56353\r\n");
}

TEST_F(CatalogueTest, ShowElementInfoShowsTheCurrentSatelliteUnderTleInfo) {
    ParseElementSet(catalogue_, test::kIssName, test::kIssLine1, test::kIssLine2, 2);
    const platform::MessageBoxRecorder recorder;
    ShowElementInfo(catalogue_, 2);
    ASSERT_EQ(recorder.messages().size(), 1u);
    const platform::RecordedMessage& box = recorder.messages().front();
    EXPECT_EQ(box.caption, "Tle info");
    EXPECT_EQ(box.icon, platform::MessageIcon::none);
    EXPECT_EQ(box.text, ElementInfoText(Entry(2)));
}

TEST_F(CatalogueTest, ShowElementInfoOutsideTheTableShowsNothing) {
    const platform::MessageBoxRecorder recorder;
    ShowElementInfo(catalogue_, 0);
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace lumok
