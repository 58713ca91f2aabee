#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/download_categories.h"
#include "elements/element_download.h"
#include "elements/element_file.h"
#include "elements/service_address.h"
#include "elements_test_support.h"
#include "generated_catalogue.h"
#include "http_test_server.h"
#include "platform/message_box.h"
#include "platform_test_files.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using test::CatalogueTest;
using test::Group;
using test::TestAnswer;
using test::TestHttpServer;

constexpr std::string_view kOmmHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";
// The ISS, and an object catalogued after the catalogue passed 99999, as the service's CSV lists them.
const std::string kOmmAnswer =
    std::string(kOmmHeader) +
    "ISS (ZARYA),1998-067A,2026-08-27T12:44:14.404128,15.49656235,.000772,51.6325,306.9725,89.1136,271.0737,0,U,"
    "25544,999,58281,.16667E-3,.00008959,0\r\n"
    "OBJECT T0001,2026-130A,2026-08-01T00:00:00.000000,15.1,.001,97.5,10,20,30,0,U,270001,999,12,-.22483E-4,"
    "-.00001,0\r\n";
const std::string kTwoLineAnswer = Group(test::kIssName, test::kIssLine1, test::kIssLine2) +
                                   Group("SAT 2", test::WithCatalogueNumber(test::kIssLine1, 40001), test::kIssLine2);
const std::string kJsonAnswer =
    R"j([{"OBJECT_NAME":"ISS (ZARYA)","EPOCH":"2020-10-13T04:52:48.472320","MEAN_MOTION":15.49354243,)j"
    R"j("ECCENTRICITY":0.0001392,"INCLINATION":51.6444,"RA_OF_ASC_NODE":84.9537,"ARG_OF_PERICENTER":92.3372,)j"
    R"j("MEAN_ANOMALY":19.3818,"NORAD_CAT_ID":25544,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":24996,)j"
    R"j("BSTAR":1.845686e-05,"MEAN_MOTION_DOT":7.91e-06}])j";

constexpr std::string_view kQueryCsv = "/NORAD/elements/gp.php?GROUP=%s&FORMAT=csv";
constexpr std::string_view kQueryTle = "/NORAD/elements/gp.php?GROUP=%s&FORMAT=tle";
constexpr std::string_view kPathForm = "/NORAD/elements/%s.txt";

// Short enough for the tests that wait on a server that stops answering.
constexpr platform::HttpTimeLimits kShortLimits{.connect = std::chrono::milliseconds(2000),
                                                .stall = std::chrono::milliseconds(1000),
                                                .whole = std::chrono::milliseconds(2000)};

TestAnswer Answer(int status, std::string body, std::vector<std::string> headers = {}) {
    return {.status = status, .body = std::move(body), .headers = std::move(headers)};
}

struct Saved {
    std::string fileName;
    std::string bytes;
};

// Records what the download saves; the save fails when asked to.
struct RecordingSink {
    std::vector<Saved> saved;
    std::vector<std::string> logs;
    bool failSaves = false;

    DownloadSink Sink() {
        return {.save =
                    [this](std::string_view fileName, std::string_view bytes) {
                        saved.push_back({std::string(fileName), std::string(bytes)});
                        return !failSaves;
                    },
                .showLog = [this](std::string_view log) { logs.emplace_back(log); }};
    }
};

// The catalogue that every download starts from: three satellites of another file.
class DownloadTest : public CatalogueTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadElementFile(catalogue_, test::kElementFixtures / "standard_crlf.tle"));
        ASSERT_EQ(catalogue_.count, 3);
        earlier_ = catalogue_;
    }

    void ExpectEarlierCatalogue() const {
        ASSERT_EQ(catalogue_.count, earlier_.count);
        for (int i = 0; i < catalogue_.count; ++i) {
            EXPECT_EQ(Entry(i).catnr, earlier_.entries[static_cast<std::size_t>(i)].catnr);
            EXPECT_EQ(catalogue_.selected[static_cast<std::size_t>(i)], 1);
        }
    }

    SatelliteCatalogue earlier_;
};

struct GoodCase {
    std::string_view what;
    std::string_view serviceTemplate;  // on the test server
    int category;
    std::string_view expectedTarget;
    std::string answer;
    std::string_view fileName;
    int count;
    std::vector<std::int32_t> catalogueNumbers;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.what; }

class GoodDownloadTest : public DownloadTest, public testing::WithParamInterface<GoodCase> {};

TEST_P(GoodDownloadTest, LoadsSavesAndSaysSo) {
    const GoodCase& c = GetParam();
    const TestHttpServer server([&c](const std::string& target) {
        if (target.starts_with("/moved")) {
            return Answer(302, "", {"Location: /NORAD/elements/gp.php?GROUP=stations&FORMAT=csv"});
        }
        return target == c.expectedTarget ? Answer(200, c.answer) : Answer(404, "not here");
    });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(DownloadElementCategory(catalogue_, c.category, server.Address(c.serviceTemplate), sink.Sink()));
    ASSERT_EQ(catalogue_.count, c.count);
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(Entry(i).catnr, c.catalogueNumbers[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(sink.saved.size(), 1u);
    EXPECT_EQ(sink.saved[0].fileName, c.fileName);
    EXPECT_EQ(sink.saved[0].bytes, c.answer) << "saved as received";
    ASSERT_EQ(recorder.messages().size(), 1u);
    const std::string name(kDownloadCategories[static_cast<std::size_t>(c.category)].name);
    EXPECT_EQ(recorder.messages()[0].text,
              "Data of " + std::to_string(c.count) + " satellites successfully read from " + name + ".");
    EXPECT_EQ(recorder.messages()[0].caption, "Download info");
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::none);
    const std::vector<test::TestRequest> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, c.expectedTarget);
    EXPECT_EQ(requests.back().userAgent, kDownloadUserAgent);
    EXPECT_EQ(requests.back().cacheControl, "no-cache");
}

INSTANTIATE_TEST_SUITE_P(Forms, GoodDownloadTest,
                         testing::Values(GoodCase{"group query as CSV",
                                                  kQueryCsv,
                                                  1,
                                                  "/NORAD/elements/gp.php?GROUP=stations&FORMAT=csv",
                                                  kOmmAnswer,
                                                  "stations.csv",
                                                  2,
                                                  {25544, 270001}},
                                         GoodCase{"group query as two-line text",
                                                  kQueryTle,
                                                  1,
                                                  "/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle",
                                                  kTwoLineAnswer,
                                                  "stations.txt",
                                                  2,
                                                  {25544, 40001}},
                                         GoodCase{"path form",
                                                  kPathForm,
                                                  1,
                                                  "/NORAD/elements/stations.txt",
                                                  kTwoLineAnswer,
                                                  "stations.txt",
                                                  2,
                                                  {25544, 40001}},
                                         GoodCase{"group query as JSON",
                                                  "/gp.php?GROUP=%s&FORMAT=json",
                                                  1,
                                                  "/gp.php?GROUP=stations&FORMAT=json",
                                                  kJsonAnswer,
                                                  "stations.json",
                                                  1,
                                                  {25544}},
                                         GoodCase{"last 30 days by the group's name",
                                                  kQueryCsv,
                                                  0,
                                                  "/NORAD/elements/gp.php?GROUP=last-30-days&FORMAT=csv",
                                                  kOmmAnswer,
                                                  "tle-new.csv",
                                                  2,
                                                  {25544, 270001}},
                                         GoodCase{"earth resources by the group's name",
                                                  kQueryCsv,
                                                  6,
                                                  "/NORAD/elements/gp.php?GROUP=resource&FORMAT=csv",
                                                  kOmmAnswer,
                                                  "resources.csv",
                                                  2,
                                                  {25544, 270001}},
                                         GoodCase{"the path form keeps the category's name",
                                                  kPathForm,
                                                  0,
                                                  "/NORAD/elements/tle-new.txt",
                                                  kTwoLineAnswer,
                                                  "tle-new.txt",
                                                  2,
                                                  {25544, 40001}},
                                         GoodCase{"a redirect is followed",
                                                  "/moved?%s",
                                                  1,
                                                  "/NORAD/elements/gp.php?GROUP=stations&FORMAT=csv",
                                                  kOmmAnswer,
                                                  "stations.csv",
                                                  2,
                                                  {25544, 270001}}),
                         test::CaseNameFromWhat());

struct FaultCase {
    std::string_view what;
    TestAnswer answer;
    std::string_view text;    // the message's first line
    std::string_view reason;  // its second line, or a part of it
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class FaultyAnswerTest : public DownloadTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyAnswerTest, KeepsTheCatalogueAndWritesNothing) {
    const FaultCase& c = GetParam();
    const TestHttpServer server([&c](const std::string&) { return c.answer; });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    const std::string address = server.Address("/NORAD/elements/gp.php?GROUP=stations&FORMAT=csv");
    EXPECT_FALSE(DownloadElementCategory(catalogue_, 1, server.Address(kQueryCsv), sink.Sink(), kShortLimits));
    ExpectEarlierCatalogue();
    EXPECT_TRUE(sink.saved.empty());
    ASSERT_EQ(recorder.messages().size(), 1u);
    const std::string& text = recorder.messages()[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.text);
    EXPECT_NE(text.find('\n'), std::string::npos) << "the reason stands on a line of its own";
    EXPECT_NE(text.find(c.reason, text.find('\n')), std::string::npos) << text;
    EXPECT_EQ(recorder.messages()[0].caption, address);
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::error);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FaultyAnswerTest,
    testing::Values(
        FaultCase{"forbidden", Answer(403, kOmmAnswer), kErrorReadingDataText, "HTTP status 403"},
        FaultCase{"not found", Answer(404, "<html>Not Found</html>"), kErrorReadingDataText, "HTTP status 404"},
        FaultCase{"server error", Answer(500, kOmmAnswer), kErrorReadingDataText, "HTTP status 500"},
        FaultCase{"an HTML page with status 200",
                  Answer(200, "<!DOCTYPE html>\r\n<html><body>Maintenance</body></html>\r\n"), kErrorReadingDataText,
                  kNoElementSetReason},
        FaultCase{"no GP data found", Answer(200, "No GP data found"), kErrorReadingDataText, kNoElementSetReason},
        FaultCase{"an empty body", Answer(200, ""), kErrorReadingDataText, kNoElementSetReason},
        FaultCase{"a body cut short of its length",
                  TestAnswer{.body = kOmmAnswer, .kind = TestAnswer::Kind::shortOfLength}, kErrorReadingDataText, ""},
        // Connected: the answer stopped, the address was reached.
        FaultCase{"a server that never answers", TestAnswer{.kind = TestAnswer::Kind::silent}, kErrorReadingDataText,
                  "the answer stopped"},
        FaultCase{"an answer that stops in its body", TestAnswer{.body = kOmmAnswer, .kind = TestAnswer::Kind::stalled},
                  kErrorReadingDataText, "the answer stopped"},
        // Honest lengths, bodies that simply end: what was read is no reason to give up the copy.
        FaultCase{"a CSV cut in its last row", Answer(200, kOmmAnswer.substr(0, kOmmAnswer.find(",.001,") + 6)),
                  kErrorReadingDataText, "1 of the 2 element sets in the answer could not be read"},
        FaultCase{"a two-line text cut in its last line 2",
                  Answer(200, kTwoLineAnswer.substr(0, kTwoLineAnswer.rfind("325.0288"))), kErrorReadingDataText,
                  "1 of the 2 element sets in the answer could not be read"}),
    test::CaseNameFromWhat());

// The sets a damaged answer held are the user's to load or not; they are never saved.
TEST_F(DownloadTest, TheReadSetsOfADamagedAnswerAreLoadedOnlyWhenTheUserSaysYes) {
    const std::string cut = kOmmAnswer.substr(0, kOmmAnswer.find(",.001,") + 6);
    const TestHttpServer server([&cut](const std::string&) { return Answer(200, cut); });
    for (const bool yes : {false, true}) {
        RecordingSink sink;
        const platform::MessageBoxRecorder recorder;
        const platform::QuestionAnswerer answerer(yes);
        EXPECT_FALSE(DownloadElementCategory(catalogue_, 1, server.Address(kQueryCsv), sink.Sink()));
        EXPECT_TRUE(sink.saved.empty());
        ASSERT_EQ(answerer.questions().size(), 1u);
        EXPECT_EQ(answerer.questions()[0], "Load the 1 element sets that could be read? Nothing is saved.");
        if (yes) {
            ASSERT_EQ(catalogue_.count, 1);
            EXPECT_EQ(Entry(0).catnr, 25544);
        } else {
            ExpectEarlierCatalogue();
        }
    }
}

// "Update all" asks nothing: an answer with damaged sets is passed over.
TEST_F(DownloadTest, UpdateAllPassesOverADamagedAnswerWithoutAsking) {
    const std::string cut = kOmmAnswer.substr(0, kOmmAnswer.find(",.001,") + 6);
    const TestHttpServer server([&cut](const std::string&) { return Answer(200, cut); });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    const platform::QuestionAnswerer answerer(true);
    EXPECT_FALSE(UpdateAllElementCategories(catalogue_, server.Address(kQueryCsv), sink.Sink()));
    EXPECT_TRUE(answerer.questions().empty());
    EXPECT_TRUE(sink.saved.empty());
    ExpectEarlierCatalogue();
}

TEST_F(DownloadTest, ARefusedConnectionSaysSo) {
    const std::string serviceTemplate = "http://127.0.0.1:" + std::to_string(test::RefusingPort()) + "/%s.txt";
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(DownloadElementCategory(catalogue_, 1, serviceTemplate, sink.Sink()));
    ExpectEarlierCatalogue();
    EXPECT_TRUE(sink.saved.empty());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text.substr(0, kCannotConnectToUrlText.size()), kCannotConnectToUrlText);
    EXPECT_EQ(recorder.messages()[0].caption, CategoryAddress(serviceTemplate, "stations"));
}

TEST_F(DownloadTest, OnlyVerifiedHttpsAndAFewHttpRedirectsAreFollowed) {
    const TestHttpServer server([](const std::string& target) {
        if (target.starts_with("/file")) {
            return Answer(302, "", {"Location: file:///etc/hostname"});
        }
        return Answer(302, "", {"Location: /loop" + std::to_string(target.size())});
    });
    const std::string https = "https://127.0.0.1:" + std::to_string(server.port()) + "/%s";
    for (const std::string& serviceTemplate : {https, server.Address("/file/%s"), server.Address("/loop/%s")}) {
        RecordingSink sink;
        const platform::MessageBoxRecorder recorder;
        EXPECT_FALSE(DownloadElementCategory(catalogue_, 1, serviceTemplate, sink.Sink(), kShortLimits))
            << serviceTemplate;
        ExpectEarlierCatalogue();
        ASSERT_EQ(recorder.messages().size(), 1u) << serviceTemplate;
        EXPECT_EQ(recorder.messages()[0].text.substr(0, kCannotConnectToUrlText.size()), kCannotConnectToUrlText)
            << recorder.messages()[0].text;
    }
    // The https attempt is no HTTP request the plain server could read; then one for the file redirect,
    // and the loop's first address with its five redirects.
    EXPECT_EQ(server.requests().size(), 1u + 6u);
}

// The text compressed by the gzip program, as a server may send it whether or not it was asked to.
std::string Gzipped(const std::string& text) {
    const std::filesystem::path folder = test::MakeTemporaryFolder("lumok-gzip");
    const std::filesystem::path file = folder / "answer";
    test::WriteFile(file, text);
    std::string compressed;
    if (std::FILE* pipe = popen(("gzip -c -n '" + file.string() + "'").c_str(), "r")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
            compressed.append(chunk, n);
        }
        pclose(pipe);
    }
    std::filesystem::remove_all(folder);
    return compressed;
}

TEST_F(DownloadTest, ACompressedAnswerIsDecodedAndSavedAsText) {
    const std::string compressed = Gzipped(kOmmAnswer);
    ASSERT_GT(compressed.size(), 18u);
    ASSERT_EQ(compressed.substr(0, 2), "\x1f\x8b");
    const TestHttpServer server(
        [&compressed](const std::string&) { return Answer(200, compressed, {"Content-Encoding: gzip"}); });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(DownloadElementCategory(catalogue_, 1, server.Address(kQueryCsv), sink.Sink()));
    EXPECT_EQ(catalogue_.count, 2);
    ASSERT_EQ(sink.saved.size(), 1u);
    EXPECT_EQ(sink.saved[0].bytes, kOmmAnswer);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].acceptEncoding.find("gzip"), std::string::npos) << "asked for what is decoded";
}

TEST_F(DownloadTest, AGroupOfTwelveThousandSetsIsLoadedAndSavedWhole) {
    const std::string group = test::GeneratedCatalogueFromFile(
        std::string(LUMOK_TEST_DATA) + "/elements/standard_crlf.tle", 12000, test::GeneratedFormat::ommCsv);
    const TestHttpServer server([&group](const std::string&) { return Answer(200, group); });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(DownloadElementCategory(catalogue_, 1, server.Address(kQueryCsv), sink.Sink()));
    EXPECT_EQ(catalogue_.count, 12000);
    EXPECT_EQ(catalogue_.entries[11999].catnr, test::kFirstGeneratedNumber + 11999);
    ASSERT_EQ(sink.saved.size(), 1u);
    EXPECT_EQ(sink.saved[0].bytes, group);
}

TEST_F(DownloadTest, AnAnswerOverTheFileLimitIsRefusedWithoutReadingItAll) {
    std::string sets;
    for (int i = 1; sets.size() < 65536; ++i) {
        sets += test::SizedGroup(10000 + i, 199);
    }
    const std::size_t announced = 2 * kElementFileBytes;
    const TestHttpServer server([&sets, announced](const std::string&) {
        return TestAnswer{.body = sets, .kind = TestAnswer::Kind::endless, .endlessBytes = announced};
    });
    ASSERT_EQ(LoadElementText(catalogue_, test::Group(test::kIssName, test::kIssLine1, test::kIssLine2)), 1);
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(DownloadElementCategory(catalogue_, 1, server.Address(kPathForm), sink.Sink()));
    EXPECT_TRUE(sink.saved.empty());
    EXPECT_EQ(catalogue_.count, 1) << "the catalogue is kept";
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text,
              std::string(kErrorReadingDataText) + "\n" + std::string(kAnswerTooLargeReason));
    // What the socket buffers took before the client left is counted too, a few megabytes at most.
    EXPECT_LT(server.endlessBytesSent(), announced) << "the transfer ends at the limit";
}

TEST_F(DownloadTest, AFailedSaveLeavesTheDownloadedCatalogueAndSaysSo) {
    const TestHttpServer server([](const std::string&) { return Answer(200, kOmmAnswer); });
    RecordingSink sink;
    sink.failSaves = true;
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(DownloadElementCategory(catalogue_, 1, server.Address(kQueryCsv), sink.Sink()));
    EXPECT_EQ(catalogue_.count, 2);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, kErrorSavingText);
    EXPECT_EQ(recorder.messages()[0].caption, kSaveErrorCaption);
}

TEST_F(DownloadTest, UpdateAllLogsGoodAndBadCategoriesAndSavesOnlyTheGood) {
    // stations and visual are good, weather is missing, noaa is an HTML page, goes breaks off; from
    // resources on everything is good again until geo, whose address cannot be reached.
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::RefusingPort()) + "/gone";
    const TestHttpServer server([&refused](const std::string& target) {
        const std::string group =
            target.substr(target.find("GROUP=") + 6, target.find('&') - target.find("GROUP=") - 6);
        if (group == "weather") {
            return Answer(404, "Not Found");
        }
        if (group == "noaa") {
            return Answer(200, "<html>Sorry</html>");
        }
        if (group == "goes") {
            return TestAnswer{.body = kOmmAnswer, .kind = TestAnswer::Kind::shortOfLength};
        }
        if (group == "geo") {
            return Answer(302, "", {"Location: " + refused});
        }
        return Answer(200, kOmmAnswer);
    });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(UpdateAllElementCategories(catalogue_, server.Address(kQueryCsv), sink.Sink()));
    std::vector<std::string> savedNames;
    for (const Saved& saved : sink.saved) {
        savedNames.push_back(saved.fileName);
    }
    EXPECT_EQ(savedNames, (std::vector<std::string>{"tle-new.csv", "stations.csv", "visual.csv", "resources.csv",
                                                    "sarsat.csv", "dmc.csv", "tdrss.csv"}));
    ASSERT_FALSE(sink.logs.empty());
    EXPECT_EQ(sink.logs.back(),
              "Data of 2 satellites read successfully from 'tle-new' TLE \r\n"
              "Data of 2 satellites read successfully from 'stations' TLE \r\n"
              "Data of 2 satellites read successfully from 'visual' TLE \r\n"
              "I can't read any satellites data from 'weather' \r\n"
              "I can't read any satellites data from 'noaa' \r\n"
              "Data of 2 satellites read successfully from 'resources' TLE \r\n"
              "Data of 2 satellites read successfully from 'sarsat' TLE \r\n"
              "Data of 2 satellites read successfully from 'dmc' TLE \r\n"
              "Data of 2 satellites read successfully from 'tdrss' TLE \r\n");
    EXPECT_EQ(sink.logs.size(), 9u) << "the log is shown after each category";
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].text.substr(0, kErrorReadingDataText.size()), kErrorReadingDataText);
    EXPECT_EQ(recorder.messages()[0].caption, server.Address("/NORAD/elements/gp.php?GROUP=goes&FORMAT=csv"));
    EXPECT_EQ(recorder.messages()[1].text.substr(0, kCannotConnectToUrlText.size()), kCannotConnectToUrlText);
    EXPECT_EQ(server.requests().size(), 11u) << "nothing is asked after geo";
    EXPECT_EQ(catalogue_.count, 2) << "the last category read";
}

// A server that stops answering would hold each category as long: the first stall ends the run.
TEST_F(DownloadTest, UpdateAllStopsAtAnAnswerThatStopsComing) {
    const TestHttpServer server([](const std::string& target) {
        return target.find("GROUP=stations&") != std::string::npos ? TestAnswer{.kind = TestAnswer::Kind::silent}
                                                                   : Answer(200, kOmmAnswer);
    });
    RecordingSink sink;
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(UpdateAllElementCategories(catalogue_, server.Address(kQueryCsv), sink.Sink(), kShortLimits));
    ASSERT_EQ(sink.saved.size(), 1u);
    EXPECT_EQ(sink.saved[0].fileName, "tle-new.csv");
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text.substr(0, kErrorReadingDataText.size()), kErrorReadingDataText);
    EXPECT_EQ(server.requests().size(), 2u) << "nothing is asked after stations";
}

struct TemplateCase {
    std::string_view what;
    std::string_view serviceTemplate;
    bool valid;
};

void PrintTo(const TemplateCase& c, std::ostream* out) { *out << c.what; }

class ServiceTemplateTest : public testing::TestWithParam<TemplateCase> {};

TEST_P(ServiceTemplateTest, NeedsAWebAddressWithOnePlaceForTheCategory) {
    EXPECT_EQ(IsServiceTemplate(GetParam().serviceTemplate), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceTemplateTest,
                         testing::Values(TemplateCase{"default", kDefaultElementService, true},
                                         TemplateCase{"path form", "https://celestrak.org/NORAD/elements/%s.txt", true},
                                         TemplateCase{"http", "http://example.org/%s", true},
                                         TemplateCase{"no place", "https://celestrak.org/", false},
                                         TemplateCase{"two places", "https://a.org/%s/%s", false},
                                         TemplateCase{"a file", "file:///etc/%s", false},
                                         TemplateCase{"no scheme", "celestrak.org/%s", false},
                                         TemplateCase{"empty", "", false}),
                         test::CaseNameFromWhat());

TEST(DownloadCategories, AreFoundByNameOrIndex) {
    EXPECT_EQ(FindDownloadCategory("stations"), 1);
    EXPECT_EQ(FindDownloadCategory("0"), 0);
    EXPECT_EQ(FindDownloadCategory("34"), 34);
    EXPECT_EQ(FindDownloadCategory("iridium"), kIridiumCategory);
    EXPECT_EQ(FindDownloadCategory("35"), std::nullopt);
    EXPECT_EQ(FindDownloadCategory("-1"), std::nullopt);
    EXPECT_EQ(FindDownloadCategory("1x"), std::nullopt);
    EXPECT_EQ(FindDownloadCategory(""), std::nullopt);
    EXPECT_EQ(FindDownloadCategory("Stations"), std::nullopt);
}

}  // namespace
}  // namespace lumok
