// The "Download Latest TLE data" dialog, driven through the real window against a local server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app_test_dialog_support.h"
#include "elements/element_download.h"
#include "elements/satellite_catalogue.h"
#include "generated_catalogue.h"
#include "http_test_server.h"
#include "selected_numbers.h"

namespace lumok::test {
namespace {

enum : int {
    kLog = 1000,
    kWebSite = 1043,
    kDownload = 1058,
    kCategories = 1059,
    kUpdateAll = 1067,
    kService = 1071,
};

const std::string kAnswer =
    "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
    "NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT\r\n"
    "ISS (ZARYA),2026-08-27T12:44:14.404128,15.49656235,.000772,51.6325,306.9725,89.1136,271.0737,25544,999,58281,"
    ".16667E-3,.00008959\r\n"
    "OBJECT Z9999,2026-08-01T00:00:00,15.1,.001,97.5,10,20,30,339999,999,12,-.22483E-4,-.00001\r\n";

// Groups answer with two sets; "weather" is not found.
TestAnswer Serve(const std::string& target) {
    if (target.find("GROUP=weather&") != std::string::npos) {
        return {.status = 404, .body = "Not Found"};
    }
    return {.body = kAnswer};
}

class DownloadDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        session_.settings.elementService = MakeAddressSetting(server_.Address("/gp.php?GROUP=%s&FORMAT=csv"));
        earlierCount_ = session_.catalogue.count;
        earlierLastOpen_ = LastOpenPath(session_.settings);
    }

    // Chooses the category and presses "Download".
    void Download(int category) {
        RunDialogCommand(kGetLastCommand, [category] {
            platform::ChooseListEntry(kCategories, category);
            platform::ClickDialogControl(kDownload);
        });
    }

    TestHttpServer server_{Serve};
    int earlierCount_ = 0;
    std::string earlierLastOpen_;
};

TEST_F(DownloadDialogTest, OpensWithTheCategoriesAndTheServiceAddress) {
    int selected = -1;
    std::string shown, last, service, title;
    bool beyond = true;
    RunDialogCommand(kGetLastCommand, [&] {
        title = platform::TopDialogFacts()->title;
        selected = platform::SelectedListEntry(kCategories);
        shown = Text(kCategories);
        platform::ChooseListEntry(kCategories, 34);
        last = Text(kCategories);
        beyond = platform::ChooseListEntry(kCategories, 35);
        service = Text(kService);
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    EXPECT_EQ(title, "Download Latest TLE data");
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(shown, "International Space Station");
    EXPECT_EQ(last, "Other");
    EXPECT_FALSE(beyond);
    EXPECT_EQ(service, AddressText(session_.settings.elementService));
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(DownloadDialogTest, DownloadLoadsSavesAndMovesTheLastFile) {
    session_.tracking.iridiumMode = true;
    session_.settings.iridiumFlares = true;
    session_.tracking.currentSatellite = 5;
    Download(1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Data of 2 satellites successfully read from stations.");
    EXPECT_EQ(messages_[0].caption, "Download info");
    EXPECT_TRUE(unanswered_.empty()) << "the dialog closes itself";
    ASSERT_EQ(session_.catalogue.count, 2);
    EXPECT_EQ(session_.catalogue.entries[1].catnr, 339999);
    EXPECT_EQ(session_.tracking.currentSatellite, 1) << "kept within the new catalogue";
    EXPECT_EQ(session_.trackingWorkingSet.catnr, 339999);
    const fs::path file = documentsFolder() / "stations.csv";
    const std::vector<char> saved = FileBytes(file);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), kAnswer);
    EXPECT_EQ(LastOpenPath(session_.settings), file.string());
    EXPECT_FALSE(session_.tracking.iridiumMode);
    EXPECT_FALSE(session_.settings.iridiumFlares);
}

TEST_F(DownloadDialogTest, IridiumTurnsTheIridiumModeOn) {
    Download(15);
    EXPECT_TRUE(session_.tracking.iridiumMode);
    EXPECT_TRUE(fs::exists(documentsFolder() / "iridium.csv"));
}

TEST_F(DownloadDialogTest, AFailedDownloadKeepsTheCatalogueTheFilesAndTheLastFile) {
    session_.settings.iridiumFlares = true;
    Download(3);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Error reading data!\nHTTP status 404");
    EXPECT_EQ(messages_[0].caption, server_.Address("/gp.php?GROUP=weather&FORMAT=csv"));
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::error);
    EXPECT_EQ(session_.catalogue.count, earlierCount_);
    EXPECT_FALSE(fs::exists(documentsFolder() / "weather.csv"));
    EXPECT_EQ(LastOpenPath(session_.settings), earlierLastOpen_);
    EXPECT_FALSE(session_.settings.iridiumFlares) << "by category, even when the download fails";
}

TEST_F(DownloadDialogTest, UpdateAllShowsItsLogAndStaysOpen) {
    std::string log;
    bool open = false;
    RunDialogCommand(kGetLastCommand, [&] {
        platform::ClickDialogControl(kUpdateAll);
        log = Text(kLog);
        open = platform::TopDialogFacts().has_value();
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(
        log.starts_with("Data of 2 satellites read successfully from 'tle-new' TLE \n"
                        "Data of 2 satellites read successfully from 'stations' TLE \n"))
        << log;
    EXPECT_NE(log.find("I can't read any satellites data from 'weather' \n"), std::string::npos);
    EXPECT_NE(log.find("from 'other' TLE \n"), std::string::npos);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(server_.requests().size(), 35u);
    EXPECT_EQ(LastOpenPath(session_.settings), (documentsFolder() / "other.csv").string());
    EXPECT_FALSE(fs::exists(documentsFolder() / "weather.csv"));
}

TEST_F(DownloadDialogTest, GoToWebSiteOpensTheHomePage) {
    RunDialogCommand(kGetLastCommand, [] {
        platform::ClickDialogControl(kWebSite);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(openedDocuments, std::vector<std::string>{std::string(kDefaultServiceHomePage)});
}

TEST_F(DownloadDialogTest, AChangedAddressIsUsedAndStored) {
    const std::string pathForm = server_.Address("/NORAD/elements/%s.txt");
    RunDialogCommand(kGetLastCommand, [&] {
        platform::PasteIntoDialogControl(kService, pathForm);
        platform::ClickDialogControl(kDownload);
    });
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests()[0].target, "/NORAD/elements/stations.txt");
    session_.settings = Settings{};
    LoadSettings(session_);
    EXPECT_EQ(AddressText(session_.settings.elementService), pathForm);
}

TEST_F(DownloadDialogTest, AnAddressWithoutItsPlaceIsRefused) {
    const std::string kept(AddressText(session_.settings.elementService));
    RunDialogCommand(kGetLastCommand, [&] {
        platform::PasteIntoDialogControl(kService, "https://celestrak.org/");
        platform::ClickDialogControl(kDownload);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::error);
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(AddressText(session_.settings.elementService), kept);
}

// The answer of a group that changes between two downloads: one satellite goes, one comes.
class DownloadAgainTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        session_.settings.elementService = MakeAddressSetting(server_.Address("/gp.php?GROUP=%s&FORMAT=csv"));
        const std::string text = GeneratedCatalogueFromFile(SampleElementFile().string(), 6, GeneratedFormat::ommCsv);
        std::vector<std::string> lines;
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t end = text.find('\n', begin) + 1;
            lines.push_back(text.substr(begin, end - begin));
            begin = end;
        }
        ASSERT_EQ(lines.size(), 7u);
        first_ = lines[0] + lines[1] + lines[2] + lines[3] + lines[4] + lines[5];   // 100000 to 100004
        second_ = lines[0] + lines[1] + lines[3] + lines[4] + lines[5] + lines[6];  // without 100001, with 100005
    }

    void DownloadStations(const std::string& answer) {
        {
            const std::lock_guard guard(answerLock_);
            answer_ = answer;
        }
        RunDialogCommand(kGetLastCommand, [] {
            platform::ChooseListEntry(kCategories, 1);
            platform::ClickDialogControl(kDownload);
        });
    }

    std::vector<std::int32_t> SelectedNumbers() const { return test::SelectedNumbers(session_.catalogue); }

    std::string first_;
    std::string second_;

private:
    std::mutex answerLock_;
    std::string answer_;
    TestHttpServer server_{[this](const std::string&) {
        const std::lock_guard guard(answerLock_);
        return TestAnswer{.body = answer_};
    }};
};

struct DownloadAgainCase {
    std::string name;
    std::vector<std::int32_t> deselected;
    std::vector<std::int32_t> selectedAfter;
};

class DownloadAgainSelectionTest : public DownloadAgainTest, public testing::WithParamInterface<DownloadAgainCase> {};

TEST_P(DownloadAgainSelectionTest, KeepsTheSelectionOfTheSatellitesStillThere) {
    DownloadStations(first_);
    ASSERT_EQ(session_.catalogue.count, 5);
    EXPECT_EQ(SelectedNumbers(), (std::vector<std::int32_t>{100000, 100001, 100002, 100003, 100004}));
    for (std::int32_t i = 0; i < session_.catalogue.count; ++i) {
        const std::int32_t number = session_.catalogue.entries[static_cast<std::size_t>(i)].catnr;
        if (std::ranges::find(GetParam().deselected, number) != GetParam().deselected.end()) {
            session_.catalogue.selected[static_cast<std::size_t>(i)] = 0;
        }
    }
    DownloadStations(second_);
    ASSERT_EQ(session_.catalogue.count, 5);
    EXPECT_EQ(session_.catalogue.entries[4].catnr, 100005);
    EXPECT_EQ(SelectedNumbers(), GetParam().selectedAfter);
    if (!GetParam().selectedAfter.empty()) {
        EXPECT_TRUE(IsSatelliteSelected(session_.catalogue, session_.tracking.currentSatellite));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, DownloadAgainSelectionTest,
    testing::Values(DownloadAgainCase{"AllSelectedTakesTheNewOne", {}, {100000, 100002, 100003, 100004, 100005}},
                    DownloadAgainCase{"SomeSelected", {100001, 100003}, {100000, 100002, 100004}},
                    DownloadAgainCase{"TheGoneOneDeselected", {100001}, {100000, 100002, 100003, 100004}},
                    DownloadAgainCase{"NoneSelected", {100000, 100001, 100002, 100003, 100004}, {}}),
    [](const testing::TestParamInfo<DownloadAgainCase>& tested) { return tested.param.name; });

// "Open" of another file after the download keeps the downloaded file's marks too.
TEST_F(DownloadAgainTest, TheDownloadedFilesSelectionIsKeptWhenAnotherFileIsOpened) {
    DownloadStations(first_);
    session_.catalogue.selected[2] = 0;
    OpenSample();
    ASSERT_EQ(session_.catalogue.count, 22);
    const std::optional<KeptSelection> kept =
        KeptSelectionOf(userDataFolder() / "Selections.txt", documentsFolder() / "stations.csv");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->numbers, (std::vector<std::int32_t>{100000, 100001, 100003, 100004}));
}

}  // namespace
}  // namespace lumok::test
