#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/download_command.h"
#include "cli_test_support.h"
#include "elements/satellite_catalogue.h"
#include "http_test_server.h"
#include "platform/message_box.h"
#include "platform_test_files.h"

namespace {

namespace fs = std::filesystem;
using lumok::test::TestAnswer;
using lumok::test::TestHttpServer;

const std::string kAnswer =
    "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
    "NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT\r\n"
    "ISS (ZARYA),2026-08-27T12:44:14.404128,15.49656235,.000772,51.6325,306.9725,89.1136,271.0737,25544,999,58281,"
    ".16667E-3,.00008959\r\n"
    "OBJECT A0001,2026-08-01T00:00:00,15.1,.001,97.5,10,20,30,100001,999,12,-.22483E-4,-.00001\r\n";

// Every group answers with two sets, except those named here, which are not found.
TestAnswer Answer(const std::string& target, const std::vector<std::string>& missing) {
    for (const std::string& group : missing) {
        if (target.find("GROUP=" + group + "&") != std::string::npos) {
            return {.status = 404, .body = "Not Found"};
        }
    }
    return {.body = kAnswer};
}

class CliDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = lumok::test::MakeTemporaryFolder("lumok-cli-download");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override { fs::remove_all(folder_); }

    lumok::test::CommandRun Download(const TestHttpServer& server, std::vector<std::string> arguments) {
        arguments.insert(arguments.end(),
                         {"--service", server.Address("/gp.php?GROUP=%s&FORMAT=csv"), "--documents", folder_.string()});
        return lumok::test::RunCommand(
            [this](int argc, char** argv) { return lumok::RunDownloadCommandInto(argc, argv, catalogue_); },
            std::move(arguments));
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    lumok::SatelliteCatalogue catalogue_;  // what the command loaded
};

TEST_F(CliDownloadTest, OneCategoryByNameOrIndex) {
    const TestHttpServer server([](const std::string& target) { return Answer(target, {}); });
    const lumok::platform::MessageBoxRecorder recorder;
    EXPECT_EQ(Download(server, {"stations"}).status, 0);
    EXPECT_EQ(Download(server, {"0"}).status, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"stations.csv", "tle-new.csv"}));
    EXPECT_EQ(std::string(lumok::test::FileBytes(folder_ / "stations.csv").data(), kAnswer.size()), kAnswer);
    EXPECT_EQ(catalogue_.entries[1].catnr, 100001);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].text, "Data of 2 satellites successfully read from stations.");
    EXPECT_EQ(recorder.messages()[1].text, "Data of 2 satellites successfully read from tle-new.");
    EXPECT_EQ(server.requests()[1].target, "/gp.php?GROUP=last-30-days&FORMAT=csv");
}

TEST_F(CliDownloadTest, AllPrintsTheLogAndFailsWhenACategoryFails) {
    const TestHttpServer server([](const std::string& target) { return Answer(target, {"weather", "other"}); });
    const lumok::platform::MessageBoxRecorder recorder;
    const lumok::test::CommandRun run = Download(server, {"all"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.header, "Data of 2 satellites read successfully from 'tle-new' TLE \r");
    ASSERT_EQ(run.rows.size(), 34u);
    EXPECT_EQ(run.rows[2][0], "I can't read any satellites data from 'weather' \r");
    EXPECT_EQ(run.rows[33][0], "I can't read any satellites data from 'other' \r");
    EXPECT_EQ(Files().size(), 33u);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CliDownloadTest, AFailedCategoryWritesNothing) {
    const TestHttpServer server([](const std::string& target) { return Answer(target, {"stations"}); });
    const lumok::platform::MessageBoxRecorder recorder;
    EXPECT_EQ(Download(server, {"stations"}).status, 1);
    EXPECT_TRUE(Files().empty());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "Error reading data!\nHTTP status 404");
}

TEST_F(CliDownloadTest, AFolderThatCannotBeWrittenFails) {
    const TestHttpServer server([](const std::string& target) { return Answer(target, {}); });
    const fs::path notAFolder = folder_ / "file";
    lumok::test::WriteFile(notAFolder, "x");
    const lumok::platform::MessageBoxRecorder recorder;
    const lumok::test::CommandRun run =
        lumok::test::RunCommand(lumok::RunDownloadCommand,
                                {"stations", "--service", server.Address("/%s"), "--documents", notAFolder.string()});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].text, "I can't open the file!");
    EXPECT_EQ(recorder.messages()[1].text, "Error saving data to My Documents!");
    EXPECT_EQ(Files(), (std::vector<std::string>{"file"}));
}

TEST_F(CliDownloadTest, RefusesWhatItDoesNotTake) {
    const TestHttpServer server([](const std::string& target) { return Answer(target, {}); });
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"weather-new"},
                                                      {"35"},
                                                      {"stations", "--service", "https://example.org/"},
                                                      {"stations", "--service", "ftp://example.org/%s"},
                                                      {"stations", "--mirror", "x"}}) {
        EXPECT_EQ(lumok::test::RunCommand(lumok::RunDownloadCommand, arguments).status, 2);
    }
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
