#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "elements/element_file.h"
#include "elements/element_format.h"
#include "elements/omm_epoch.h"
#include "elements_test_support.h"
#include "platform/message_box.h"
#include "platform_test_files.h"
#include "test_case_names.h"

namespace lumok {
namespace {

namespace fs = std::filesystem;
using test::CatalogueTest;
using test::kElementFixtures;
using test::NameOf;

// The bundled files lie beside the programs, and the tests run there.
const fs::path kBundled = "elements";

std::string_view WithoutTrailingBlanks(std::string_view name) { return name.substr(0, name.find_last_not_of(' ') + 1); }

// The two-line columns' own rounding: half a unit of the last digit each field keeps.
void ExpectSameWithinTwoLineRounding(const ElementSet& omm, const ElementSet& twoLine, std::string_view what) {
    EXPECT_EQ(WithoutTrailingBlanks(NameOf(omm)), WithoutTrailingBlanks(NameOf(twoLine))) << what;
    EXPECT_EQ(omm.catnr, twoLine.catnr) << what;
    EXPECT_EQ(omm.elset, twoLine.elset) << what;
    EXPECT_EQ(omm.revnum, twoLine.revnum) << what;
    EXPECT_NEAR(omm.epoch, twoLine.epoch, 0.5e-8) << what;
    EXPECT_NEAR(omm.xndt2o, twoLine.xndt2o, 0.5e-8) << what;
    EXPECT_NEAR(omm.bstar, twoLine.bstar, 0.5e-5 * std::abs(twoLine.bstar) + 1e-15) << what;
    EXPECT_NEAR(omm.xincl, twoLine.xincl, 0.5e-4) << what;
    EXPECT_NEAR(omm.xnodeo, twoLine.xnodeo, 0.5e-4) << what;
    EXPECT_NEAR(omm.eo, twoLine.eo, 0.5e-7) << what;
    EXPECT_NEAR(omm.omegao, twoLine.omegao, 0.5e-4) << what;
    EXPECT_NEAR(omm.xmo, twoLine.xmo, 0.5e-4) << what;
    EXPECT_NEAR(omm.xno, twoLine.xno, 0.5e-8) << what;
    EXPECT_EQ(omm.xndd6o, 0.0) << what << ": the two-line reader does not read the second derivative";
}

struct SameSetsCase {
    std::string_view what;
    fs::path twoLine;
    fs::path omm;
    ElementFormat format;
};

class TwoLineAndOmmTest : public CatalogueTest, public testing::WithParamInterface<SameSetsCase> {};

TEST_P(TwoLineAndOmmTest, GiveTheSameRecords) {
    const SameSetsCase& c = GetParam();
    ASSERT_TRUE(ReadElementFile(catalogue_, c.twoLine));
    const SatelliteCatalogue twoLine = catalogue_;
    ASSERT_GT(twoLine.count, 1);
    const platform::MessageBoxRecorder recorder;
    ASSERT_TRUE(ReadElementFile(catalogue_, c.omm));
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front().text;
    ASSERT_EQ(catalogue_.count, twoLine.count);
    for (int i = 0; i < catalogue_.count; ++i) {
        ExpectSameWithinTwoLineRounding(Entry(i), twoLine.entries[static_cast<std::size_t>(i)],
                                        std::string(c.what) + " entry " + std::to_string(i));
        EXPECT_EQ(catalogue_.selected[static_cast<std::size_t>(i)], 1);
    }
    EXPECT_EQ(DetectElementFormat(std::string(test::FileBytes(c.omm).data(), test::FileBytes(c.omm).size())), c.format);
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, TwoLineAndOmmTest,
                         testing::Values(SameSetsCase{"sample csv", kBundled / "sample.tle",
                                                      kElementFixtures / "sample_omm.csv", ElementFormat::ommCsv},
                                         SameSetsCase{"sample json", kBundled / "sample.tle",
                                                      kElementFixtures / "sample_omm.json", ElementFormat::ommJson},
                                         SameSetsCase{"iridium csv", kBundled / "iridium.tle",
                                                      kElementFixtures / "iridium_omm.csv", ElementFormat::ommCsv},
                                         SameSetsCase{"iridium json", kBundled / "iridium.tle",
                                                      kElementFixtures / "iridium_omm.json", ElementFormat::ommJson}),
                         lumok::test::CaseNameFromWhat());

constexpr std::string_view kHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT";
constexpr std::string_view kIssRow =
    "ISS (ZARYA),1998-067A,2020-10-13T04:52:48.472320,15.49354243,.0001392,51.6444,84.9537,92.3372,19.3818,0,U,"
    "25544,999,24996,.1845686E-4,.00000791,0";
constexpr std::string_view kNewObjectRow =
    "OBJECT T0001,2026-130A,2026-08-01T00:00:00.000000,15.1,.001,97.5,10,20,30,0,U,270001,999,12,-.22483E-4,-.00001,0";

struct TextCase {
    std::string_view what;
    std::string text;
    int count;
    int skipped;
    bool unreadable = false;
    std::string_view firstName = {};
    int firstCatalogueNumber = 0;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

std::string Rows(std::initializer_list<std::string_view> rows, std::string_view end = "\r\n") {
    std::string text;
    for (const std::string_view row : rows) {
        text.append(row).append(end);
    }
    return text;
}

class OmmTextTest : public CatalogueTest, public testing::WithParamInterface<TextCase> {};

TEST_P(OmmTextTest, LoadsTheRecordsThatMakeAnElementSet) {
    const TextCase& c = GetParam();
    const ElementLoadReport report = LoadElements(catalogue_, c.text);
    EXPECT_EQ(report.count, c.count);
    EXPECT_EQ(catalogue_.count, c.count);
    EXPECT_EQ(report.skipped, c.skipped);
    EXPECT_EQ(report.unreadable, c.unreadable);
    if (c.count > 0) {
        EXPECT_EQ(NameOf(Entry(0)), c.firstName);
        EXPECT_EQ(Entry(0).catnr, c.firstCatalogueNumber);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Csv, OmmTextTest,
    testing::Values(
        TextCase{"as the service writes it", Rows({kHeader, kIssRow, kNewObjectRow}), 2, 0, false, "ISS (ZARYA)",
                 25544},
        TextCase{"LF line ends", Rows({kHeader, kIssRow}, "\n"), 1, 0, false, "ISS (ZARYA)", 25544},
        TextCase{"no line end after the last row", Rows({kHeader}) + std::string(kIssRow), 1, 0, false, "ISS (ZARYA)",
                 25544},
        TextCase{"byte order mark", "\xEF\xBB\xBF" + Rows({kHeader, kIssRow}), 1, 0, false, "ISS (ZARYA)", 25544},
        TextCase{"reordered columns",
                 Rows({"NORAD_CAT_ID,MEAN_MOTION_DOT,BSTAR,OBJECT_NAME,EPOCH,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
                       "ARG_OF_PERICENTER,MEAN_ANOMALY,MEAN_MOTION,ELEMENT_SET_NO,REV_AT_EPOCH",
                       "11,.0001,.1E-3,VANGUARD 2,1959-02-17T12:00:00,.1,32.9,100,200,300,11.8,999,7"}),
                 1, 0, false, "VANGUARD 2", 11},
        TextCase{"quoted name holding a comma and a quote",
                 Rows({kHeader, "\"SL-16 R/B, \"\"B\"\"\"" + std::string(kIssRow.substr(kIssRow.find(',')))}), 1, 0,
                 false, "SL-16 R/B, \"B\"", 25544},
        TextCase{"a missing required column",
                 Rows({"OBJECT_NAME,EPOCH,MEAN_MOTION,NORAD_CAT_ID", "ISS,2020-10-13T04:52:48,15.5,25544",
                       "HST,2020-10-13T04:52:48,15.1,20580"}),
                 0, 2},
        TextCase{"blank rows are passed over", Rows({kHeader, "", kIssRow, "  ", kNewObjectRow, ""}), 2, 0, false,
                 "ISS (ZARYA)", 25544},
        TextCase{"an unreadable number skips its row",
                 Rows({kHeader, std::string(kIssRow).replace(kIssRow.find("15.49"), 5, "15x49"), kNewObjectRow}), 1, 1,
                 false, "OBJECT T0001", 270001},
        TextCase{"catalogue number 0 skips its row",
                 Rows({kHeader, std::string(kIssRow).replace(kIssRow.find("25544"), 5, "0"), kIssRow}), 1, 1, false,
                 "ISS (ZARYA)", 25544},
        TextCase{"a short row is skipped", Rows({kHeader, "ISS (ZARYA),1998-067A", kIssRow}), 1, 1, false,
                 "ISS (ZARYA)", 25544},
        TextCase{"header only", Rows({kHeader}), 0, 0}),
    lumok::test::CaseNameFromWhat());

std::string JsonIss(std::string_view extra = "") {
    return std::string(
               R"j({"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A","EPOCH":"2020-10-13T04:52:48.472320",)j") +
           R"j("MEAN_MOTION":15.49354243,"ECCENTRICITY":0.0001392,"INCLINATION":51.6444,"RA_OF_ASC_NODE":84.9537,)j" +
           R"j("ARG_OF_PERICENTER":92.3372,"MEAN_ANOMALY":19.3818,"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U",)j" +
           R"j("NORAD_CAT_ID":25544,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":24996,"BSTAR":1.845686e-05,)j" +
           std::string(extra) + R"j("MEAN_MOTION_DOT":7.91e-06,"MEAN_MOTION_DDOT":0})j";
}

INSTANTIATE_TEST_SUITE_P(
    Json, OmmTextTest,
    testing::Values(
        TextCase{"as the service writes it", "[" + JsonIss() + "," + JsonIss() + "]\r\n", 2, 0, false, "ISS (ZARYA)",
                 25544},
        TextCase{"extra keywords", "[" + JsonIss(R"j("CENTER_NAME":"EARTH","USER_DEFINED":{"A":[1,2]},)j") + "]", 1, 0,
                 false, "ISS (ZARYA)", 25544},
        TextCase{"numbers written as strings",
                 "[" + std::string(JsonIss()).replace(JsonIss().find("25544"), 5, "\"100001\"") + "]", 1, 0, false,
                 "ISS (ZARYA)", 100001},
        TextCase{"empty array", "[]", 0, 0}, TextCase{"not an array", "{\"OBJECT_NAME\":\"ISS\"}", 0, 0, true},
        TextCase{"truncated text", "[" + JsonIss() + "," + JsonIss().substr(0, 100), 0, 0, true},
        TextCase{"an element that is not an object is skipped", "[1,\"x\"," + JsonIss() + "]", 1, 2, false,
                 "ISS (ZARYA)", 25544},
        TextCase{
            "a missing keyword skips its object",
            "[" + std::string(JsonIss()).replace(JsonIss().find("\"BSTAR\""), 7, "\"BSTAR_\"") + "," + JsonIss() + "]",
            1, 1, false, "ISS (ZARYA)", 25544},
        TextCase{"a null value skips its object",
                 "[" + std::string(JsonIss()).replace(JsonIss().find("15.49354243"), 11, "null") + "]", 0, 1}),
    lumok::test::CaseNameFromWhat());

TEST_F(CatalogueTest, OmmNamesAreKeptWhole) {
    const std::string name = "A NAME OF THIRTY-SIX CHARACTERS, ALL";
    std::string row(kIssRow);
    row.replace(0, row.find(','), '"' + name + '"');
    ASSERT_EQ(LoadElementText(catalogue_, Rows({kHeader, row})), 1);
    EXPECT_EQ(NameOf(Entry(0)), name);
}

TEST_F(CatalogueTest, OmmLoadHoldsEverySatellite) {
    std::string text = "[";
    for (int i = 0; i < 401; ++i) {
        text += i == 0 ? "" : ",";
        text += JsonIss();
    }
    ASSERT_EQ(LoadElementText(catalogue_, text + "]"), 401);
    EXPECT_EQ(catalogue_.selected[400], 1);
}

struct EpochCase {
    std::string_view what;
    std::string_view text;
    std::optional<double> epoch;
};

void PrintTo(const EpochCase& c, std::ostream* out) { *out << c.what; }

class OmmEpochTest : public testing::TestWithParam<EpochCase> {};

TEST_P(OmmEpochTest, GivesTheTwoLineEpoch) {
    const EpochCase& c = GetParam();
    const std::optional<double> epoch = TwoLineEpochFromOmm(c.text);
    ASSERT_EQ(epoch.has_value(), c.epoch.has_value());
    if (c.epoch) {
        EXPECT_NEAR(*epoch, *c.epoch, 1e-10);
    }
}

// Fractions of a day worked out by hand: 04:52:48.472320 is 17568.47232 s of 86400.
INSTANTIATE_TEST_SUITE_P(
    Cases, OmmEpochTest,
    testing::Values(EpochCase{"with microseconds", "2020-10-13T04:52:48.472320", 20287.2033387999999},
                    EpochCase{"without a fraction", "2008-09-20T12:25:40", 8264.0 + 44740.0 / 86400.0},
                    EpochCase{"with Z", "2008-09-20T12:25:40.104192Z", 8264.51782528},
                    EpochCase{"first of January", "2000-01-01T00:00:00", 1.0},
                    EpochCase{"leap day", "2024-02-29T00:00:00", 24060.0},
                    EpochCase{"last day of a leap year", "2024-12-31T18:00:00", 24366.75},
                    EpochCase{"first two-digit year", "1957-10-04T19:28:34", 57277.0 + 70114.0 / 86400.0},
                    EpochCase{"last two-digit year", "2056-12-31T00:00:00", 56366.0},
                    EpochCase{"year 1956", "1956-12-31T00:00:00", std::nullopt},
                    EpochCase{"year 2057", "2057-01-01T00:00:00", std::nullopt},
                    EpochCase{"no leap day in 2023", "2023-02-29T00:00:00", std::nullopt},
                    EpochCase{"month 13", "2020-13-01T00:00:00", std::nullopt},
                    EpochCase{"hour 24", "2020-10-13T24:00:00", std::nullopt},
                    EpochCase{"date only", "2020-10-13", std::nullopt},
                    EpochCase{"a blank instead of T", "2020-10-13 04:52:48", std::nullopt},
                    EpochCase{"a point without digits", "2020-10-13T04:52:48.", std::nullopt},
                    EpochCase{"an exponent in the fraction", "2020-10-13T04:52:48.5e1", std::nullopt},
                    EpochCase{"the two-line form", "20287.20333880", std::nullopt}),
    lumok::test::CaseNameFromWhat());

struct FormatCase {
    std::string_view what;
    std::string_view text;
    ElementFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.what; }

class ElementFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ElementFormatTest, IsToldFromTheText) { EXPECT_EQ(DetectElementFormat(GetParam().text), GetParam().format); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementFormatTest,
    testing::Values(FormatCase{"two-line", "ISS (ZARYA)\r\n1 25544U", ElementFormat::twoLine},
                    FormatCase{"empty", "", ElementFormat::twoLine},
                    FormatCase{"a name with a comma", "SL-16 R/B, B\r\n1 25544U", ElementFormat::twoLine},
                    FormatCase{"csv header", "OBJECT_NAME,OBJECT_ID\r\n", ElementFormat::ommCsv},
                    FormatCase{"csv header in another order", "NORAD_CAT_ID,OBJECT_NAME\n", ElementFormat::ommCsv},
                    FormatCase{"csv header with a byte order mark", "\xEF\xBB\xBFOBJECT_NAME,EPOCH\n",
                               ElementFormat::ommCsv},
                    FormatCase{"json array", "  \r\n[{\"OBJECT_NAME\":1}]", ElementFormat::ommJson},
                    FormatCase{"json object", "{}", ElementFormat::ommJson},
                    FormatCase{"json with a byte order mark", "\xEF\xBB\xBF[]", ElementFormat::ommJson}),
    lumok::test::CaseNameFromWhat());

class OmmFileTest : public CatalogueTest {
protected:
    void SetUp() override {
        directory_ = test::MakeTemporaryFolder("lumok-omm");
        ASSERT_FALSE(directory_.empty());
    }
    void TearDown() override { fs::remove_all(directory_); }

    fs::path directory_;
};

TEST_F(OmmFileTest, FilesOfManySetsAreReadWhole) {
    std::string text = "[";
    for (int i = 0; i < 300; ++i) {
        text += (i == 0 ? "" : ",\n") + JsonIss();
    }
    text += "]";
    const fs::path file = directory_ / "group.txt";  // the name says nothing of the format
    test::WriteFile(file, text);
    const platform::MessageBoxRecorder recorder;
    ASSERT_TRUE(ReadElementFile(catalogue_, file));
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(catalogue_.count, 300);
}

TEST_F(OmmFileTest, AFileOverTheLimitIsRefusedAndTheCatalogueKept) {
    ASSERT_TRUE(ReadElementFile(catalogue_, kElementFixtures / "sample_omm.csv"));
    std::string text = Rows({kHeader});
    while (text.size() <= kElementFileBytes) {
        text += Rows({kIssRow});
    }
    const fs::path file = directory_ / "huge.csv";
    test::WriteFile(file, text);
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(ReadElementFile(catalogue_, file));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages().front().text, kElementFileTooLargeText);
    EXPECT_EQ(recorder.messages().front().icon, platform::MessageIcon::error);
    EXPECT_EQ(catalogue_.count, 22);
}

TEST_F(OmmFileTest, AFileOfExactlyTheLimitIsRead) {
    std::string text = Rows({kHeader, kIssRow});
    // A last line of blanks: a blank row costs a row's reading, and millions of them would be slow.
    text.append(kElementFileBytes - text.size() - 1, ' ');
    text += '\n';
    const fs::path file = directory_ / "exact.csv";
    test::WriteFile(file, text);
    ASSERT_TRUE(ReadElementFile(catalogue_, file));
    EXPECT_EQ(catalogue_.count, 1);
}

TEST_F(OmmFileTest, SkippedRecordsAndUnreadableTextsAreReported) {
    const fs::path skipping = directory_ / "skipping.csv";
    test::WriteFile(skipping, Rows({kHeader, "A,B", kIssRow, "C,D"}));
    const fs::path truncated = directory_ / "truncated.json";
    test::WriteFile(truncated, "[" + JsonIss().substr(0, 50));
    const platform::MessageBoxRecorder recorder;
    ASSERT_TRUE(ReadElementFile(catalogue_, skipping));
    EXPECT_EQ(catalogue_.count, 1);
    ASSERT_TRUE(ReadElementFile(catalogue_, truncated));
    EXPECT_EQ(catalogue_.count, 0);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].text,
              "2 element sets in the file were skipped: a required keyword was missing or unreadable.");
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::none);
    EXPECT_EQ(recorder.messages()[1].text, kOmmUnreadableText);
    EXPECT_EQ(recorder.messages()[1].icon, platform::MessageIcon::error);
}

}  // namespace
}  // namespace lumok
