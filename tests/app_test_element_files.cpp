#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/devices/satellite_frequencies.h"
#include "app/session/element_file_commands.h"
#include "app/session/file_name_rule.h"
#include "app/session/selection_file.h"
#include "app/session/settings_store.h"
#include "app_test_tracking_support.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

namespace fs = std::filesystem;
using platform::MessageBoxRecorder;
using platform::MessageIcon;
using platform::ScriptedFileOpenDialog;
using test::AppStateTest;
using test::ElementText;
using test::WindowLog;

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectOnlyMessage(const MessageBoxRecorder& recorder, std::string_view text, std::string_view caption,
                       MessageIcon icon) {
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, text);
    EXPECT_EQ(recorder.messages()[0].caption, caption);
    EXPECT_EQ(recorder.messages()[0].icon, icon);
}

void ExpectFileError(const MessageBoxRecorder& recorder, std::string_view text) {
    ExpectOnlyMessage(recorder, text, "", MessageIcon::error);
}

// What the store holds for "Last_Open" and "Sat_Display", read back as the next start would.
struct Stored {
    std::string lastOpen;
    std::int32_t currentSatellite;
};

Stored ReadStore(Session& session) {
    const Settings kept = session.settings;
    const std::int32_t keptSatellite = session.tracking.currentSatellite;
    session.settings = Settings{};
    session.tracking.currentSatellite = -7;
    LoadSettings(session);
    const Stored stored{LastOpenPath(session.settings), session.tracking.currentSatellite};
    session.settings = kept;
    session.tracking.currentSatellite = keptSatellite;
    return stored;
}

class ElementFilesTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        EnsureSettingsKey();
    }

    fs::path WriteElements(std::string_view name, int count, int first = 1) const {
        return Write(directory_ / "elements" / name, ElementText(count, first));
    }

    void Open(std::optional<std::string> answer) {
        const ScriptedFileOpenDialog dialog({std::move(answer)});
        OpenElementFile(session_, window_.Actions());
        // As the window does after every command.
        FollowCurrentSatelliteFrequencies(session_);
        ASSERT_EQ(dialog.requests().size(), 1u);
        request_ = dialog.requests()[0];
    }

    fs::path selectionFile() const { return userDataFolder() / "Selections.txt"; }

    WindowLog window_;
    platform::RecordedFileOpen request_;
};

TEST_F(ElementFilesTest, OpenAsksForAnElementFile) {
    Open(std::nullopt);
    EXPECT_EQ(request_.title, "Open File");
    EXPECT_EQ(request_.filterName, "All (*.tle)");
    EXPECT_EQ(request_.patterns, "*.tle;*.txt;*.csv;*.json");
    EXPECT_EQ(request_.defaultExtension, "tle");
}

TEST_F(ElementFilesTest, OpenLoadsReportsAndRemembersTheFile) {
    Write(programFolder_ / "Frequencies.txt", "header\n40000 437.5 145.9\n");
    const fs::path file = WriteElements("visual.tle", 3, 40000);
    session_.tracking.currentSatellite = 2;
    const MessageBoxRecorder recorder;
    Open(file.string());
    ExpectOnlyMessage(recorder, "Data of 3 satellites successfully read from " + file.string(), "Info",
                      MessageIcon::none);
    EXPECT_EQ(session_.catalogue.count, 3);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    EXPECT_EQ(session_.trackingWorkingSet.catnr, 40000) << "the first satellite is made current";
    EXPECT_EQ(session_.settings.downlink, 437.5);
    EXPECT_EQ(LastOpenPath(session_.settings), file.string());
    const Stored stored = ReadStore(session_);
    EXPECT_EQ(stored.lastOpen, file.string());
    EXPECT_EQ(stored.currentSatellite, 0);
    EXPECT_EQ(window_.invalidations, std::vector<bool>{true});
}

TEST_F(ElementFilesTest, CancelledOpenStillResetsTheCurrentSatelliteAndTheIridiumMode) {
    ASSERT_TRUE(SetLastOpenPath(session_.settings, "/old/visual.tle"));
    session_.tracking.currentSatellite = 5;
    const std::uint32_t pickResets = session_.tracking.pickResets;
    session_.tracking.iridiumMode = true;
    session_.settings.iridiumFlares = true;
    const MessageBoxRecorder recorder;
    Open(std::nullopt);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    EXPECT_NE(session_.tracking.pickResets, pickResets) << "the pick in progress ends";
    EXPECT_FALSE(session_.tracking.iridiumMode);
    EXPECT_TRUE(session_.settings.iridiumFlares) << "only the file-name rule switches flares off";
    EXPECT_EQ(session_.catalogue.count, 1) << "the catalogue is unchanged";
    EXPECT_EQ(LastOpenPath(session_.settings), "/old/visual.tle");
    EXPECT_EQ(window_.invalidations, std::vector<bool>{true}) << "repainted all the same";
}

TEST_F(ElementFilesTest, FileThatCannotBeOpenedLeavesTheCatalogue) {
    WriteElements("visual.tle", 3);
    ASSERT_TRUE(SetLastOpenPath(session_.settings, (directory_ / "elements" / "visual.tle").string()));
    ReopenLastFile(session_);
    ASSERT_EQ(session_.catalogue.count, 3);
    const MessageBoxRecorder recorder;
    Open((directory_ / "gone.tle").string());
    ExpectFileError(recorder, "I can't open the file!");
    EXPECT_EQ(session_.catalogue.count, 3);
    EXPECT_EQ(LastOpenPath(session_.settings), (directory_ / "elements" / "visual.tle").string());
    EXPECT_EQ(window_.invalidations, std::vector<bool>{true});
}

TEST_F(ElementFilesTest, PathLongerThanLastOpenHoldsIsNotLoaded) {
    const fs::path deep = directory_ / std::string(200, 'd') / std::string(100, 'e');
    const fs::path file = Write(deep / "visual.tle", ElementText(2));
    const MessageBoxRecorder recorder;
    Open(file.string());
    ExpectFileError(recorder, "I can't open the file!");
    EXPECT_EQ(session_.catalogue.count, 1);
    EXPECT_EQ(LastOpenPath(session_.settings), "");
}

TEST_F(ElementFilesTest, IridiumFileTurnsTheIridiumModeOnThroughOpenButNotAtStart) {
    const fs::path file = WriteElements("Iridium.txt", 2);
    session_.settings.iridiumFlares = true;
    {
        const MessageBoxRecorder recorder;
        Open(file.string());
    }
    EXPECT_TRUE(session_.tracking.iridiumMode);
    EXPECT_TRUE(session_.settings.iridiumFlares);

    // The next start reopens it.
    session_.settings = Settings{};
    session_.tracking.iridiumMode = false;
    LoadSettings(session_);
    session_.settings.iridiumFlares = true;
    ReopenLastFile(session_);
    EXPECT_EQ(session_.catalogue.count, 2);
    EXPECT_FALSE(session_.tracking.iridiumMode);
    EXPECT_FALSE(session_.settings.iridiumFlares);
}

TEST_F(ElementFilesTest, FileNameRuleLooksAtTheNameAfterTheLastSeparator) {
    const struct {
        const char* path;
        bool atStart;
        bool iridium;
    } cases[] = {
        {"/data/iridium.txt", false, true},  {"/data/Iridium.txt", false, true},
        {"/data/iridium.txt", true, true},   {"/data/Iridium.txt", true, false},
        {"/data/IRIDIUM.txt", false, false}, {"/iridium/visual.txt", false, false},
        {"iridium-next.tle", true, true},    {"/data/my iridium.txt", false, false},
    };
    for (const auto& c : cases) {
        session_.tracking.iridiumMode = false;
        session_.settings.iridiumFlares = true;
        ApplyFileNameRule(session_, c.path, c.atStart);
        EXPECT_EQ(session_.tracking.iridiumMode, c.iridium) << c.path << (c.atStart ? " at start" : "");
        EXPECT_EQ(session_.settings.iridiumFlares, c.iridium) << c.path;
    }
}

TEST_F(ElementFilesTest, FirstStartShowsTheOpenFailureOnceAndKeepsTheEmptyEntry) {
    session_.tracking.currentSatellite = 12;  // a "Sat_Display" without a file
    const MessageBoxRecorder recorder;
    ReopenLastFile(session_);
    ExpectFileError(recorder, "I can't open the file!");
    EXPECT_EQ(session_.catalogue.count, 1);
    EXPECT_EQ(session_.catalogue.entries[0].catnr, 0);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
}

// "Last_Open" names something that yields no satellite: the start says so, once, and shows the
// empty entry; "Open" says so instead of reporting 0 satellites as read.
TEST_F(ElementFilesTest, AFileWithoutAnElementSetIsSaidToHoldNone) {
    const fs::path page = Write(directory_ / "page.html", "<html><body>Service unavailable</body></html>\n");
    for (const fs::path& file : {page, directory_}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(SetLastOpenPath(session_.settings, file.string()));
        const MessageBoxRecorder recorder;
        ReopenLastFile(session_);
        ASSERT_FALSE(recorder.messages().empty());
        EXPECT_EQ(recorder.messages().back().text, "The file holds no element set!");
        EXPECT_EQ(recorder.messages().back().icon, MessageIcon::error);
        EXPECT_EQ(session_.catalogue.count, 0);
        EXPECT_STREQ(session_.catalogue.entries[0].name.data(), "No satellite ");
        EXPECT_EQ(session_.catalogue.entries[0].catnr, 0);
    }
    const MessageBoxRecorder recorder;
    Open(page.string());
    ExpectFileError(recorder, "The file holds no element set!");
}

TEST_F(ElementFilesTest, ReopenedFileKeepsTheStoredSatelliteWithinItsCount) {
    ASSERT_TRUE(SetLastOpenPath(session_.settings, WriteElements("visual.tle", 3).string()));
    session_.tracking.currentSatellite = 350;
    SaveLastFileSettings(session_);
    session_.tracking.currentSatellite = 0;
    LoadSettings(session_);
    ASSERT_EQ(session_.tracking.currentSatellite, 350);
    ReopenLastFile(session_);
    EXPECT_EQ(session_.tracking.currentSatellite, 2);
    session_.tracking.currentSatellite = 1;
    ReopenLastFile(session_);
    EXPECT_EQ(session_.tracking.currentSatellite, 1);
}

std::string Marks(const std::vector<std::int32_t>& marks) {
    std::string bytes;
    for (const std::int32_t mark : marks) {
        const auto bits = static_cast<std::uint32_t>(mark);
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

// What the next start finds for the file: its selection as the reopen applies it.
std::vector<std::int32_t> ReopenedMarks(Session& session, const fs::path& file) {
    EXPECT_TRUE(SetLastOpenPath(session.settings, file.string()));
    session.catalogue.selected.assign(session.catalogue.selected.size(), 7);
    ReopenLastFile(session);
    return session.catalogue.selected;
}

TEST_F(ElementFilesTest, SelectionFileKeepsEveryMarkOfTheFile) {
    const fs::path file = WriteElements("visual.tle", 400);
    Open(file.string());
    session_.catalogue.selected.assign(400, 0);
    session_.catalogue.selected[0] = 1;
    session_.catalogue.selected[2] = 1;
    session_.catalogue.selected[399] = 1;
    session_.catalogue.selected[398] = 0x01020304;  // no selection mark
    KeepSelection(session_);
    EXPECT_EQ(FileBytes(selectionFile()).substr(FileBytes(selectionFile()).find("\nfile ")),
              "\nfile " + fs::weakly_canonical(file).string() + "\n1 3 400\n");

    std::vector<std::int32_t> expected(400, 0);
    expected[0] = expected[2] = expected[399] = 1;
    EXPECT_EQ(ReopenedMarks(session_, file), expected);
}

// The marks of an earlier version's file, read once at a start that finds no selection file of its own.
class OldSelectionFileTest : public ElementFilesTest {
protected:
    void SetUp() override {
        ElementFilesTest::SetUp();
        file_ = WriteElements("visual.tle", 400);
        ASSERT_TRUE(SetLastOpenPath(session_.settings, file_.string()));
    }

    // The start: the last file reopened, then the old marks converted.
    void Start() {
        ReopenLastFile(session_);
        ConvertOldSelectionFile(session_);
    }

    fs::path oldSelectionFile() const { return userDataFolder() / "Select.bol"; }

    fs::path file_;
};

TEST_F(OldSelectionFileTest, ShortOldFileSetsOnlyTheMarksItHolds) {
    // Three whole values and half of a fourth.
    Write(oldSelectionFile(), Marks({0, 1, 0}) + std::string("\x07\x00", 2));
    Start();
    EXPECT_EQ(session_.catalogue.selected[0], 0);
    EXPECT_EQ(session_.catalogue.selected[1], 1);
    EXPECT_EQ(session_.catalogue.selected[2], 0);
    for (std::size_t i = 3; i < session_.catalogue.selected.size(); ++i) {
        ASSERT_EQ(session_.catalogue.selected[i], 1) << i;
    }
    EXPECT_EQ(session_.tracking.currentSatellite, 1) << "the first selected one";
}

TEST_F(OldSelectionFileTest, WithoutAnyFileTheMarksStayAndNothingIsWritten) {
    const MessageBoxRecorder recorder;
    Start();
    EXPECT_EQ(session_.catalogue.selected, std::vector<std::int32_t>(400, 1));
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_FALSE(fs::exists(selectionFile()));
}

TEST_F(OldSelectionFileTest, IsConvertedByPositionOnlyOnce) {
    Write(oldSelectionFile(), Marks({1, 0, 1, 0}));
    Start();
    ASSERT_TRUE(fs::exists(selectionFile())) << "written at once";
    EXPECT_EQ(FileBytes(oldSelectionFile()), Marks({1, 0, 1, 0})) << "left for an older version";
    EXPECT_EQ(session_.catalogue.selected[1], 0);
    EXPECT_EQ(session_.catalogue.selected[3], 0);

    // The old file changes (an older version ran); this one no longer reads it.
    Write(oldSelectionFile(), Marks({0, 0, 0, 0}));
    session_.catalogue.selected[1] = 1;
    KeepSelection(session_);
    Start();
    EXPECT_EQ(session_.catalogue.selected[0], 1);
    EXPECT_EQ(session_.catalogue.selected[1], 1);
    EXPECT_EQ(session_.catalogue.selected[3], 0);
}

TEST_F(OldSelectionFileTest, WaitsForAStartThatLoadsAFile) {
    Write(oldSelectionFile(), Marks({0, 1}));
    ASSERT_TRUE(SetLastOpenPath(session_.settings, (directory_ / "gone.tle").string()));
    {
        const MessageBoxRecorder recorder;
        Start();
    }
    EXPECT_FALSE(fs::exists(selectionFile()));
    ASSERT_TRUE(SetLastOpenPath(session_.settings, file_.string()));
    Start();
    EXPECT_EQ(session_.catalogue.selected[0], 0);
    EXPECT_TRUE(fs::exists(selectionFile()));
}

// Without a user data folder the selection lives beside the program, which needs a path to be found.
TEST_F(ElementFilesTest, SelectionFileNeedsAUserFolderOrASeparatorInTheProgramPath) {
    Open(WriteElements("visual.tle", 3).string());
    platform::InstallUserDataFolder(fs::path());
    const std::optional<std::string> previous = platform::InstallProgramModulePath("lumok");
    {
        const MessageBoxRecorder recorder;
        KeepSelection(session_);
        ExpectFileError(recorder, "Incorrect Lumok program path!");
    }
    {
        const MessageBoxRecorder recorder;
        ConvertOldSelectionFile(session_);
        ExpectFileError(recorder, "Incorrect Lumok program path!");
    }
    platform::InstallProgramModulePath(previous);
    EXPECT_FALSE(fs::exists("Selections.txt"));
    EXPECT_FALSE(fs::exists(selectionFile()));

    KeepSelection(session_);
    EXPECT_TRUE(fs::exists(programFolder_ / "Selections.txt"));
}

// A selection left beside the program by an earlier version is read while the user has none of their own;
// the new file goes to the user's folder (made when missing) and leaves the program's folder as it was.
TEST_F(OldSelectionFileTest, TheOldFileBesideTheProgramIsReadAndTheNewOneWrittenInTheUsersFolder) {
    Write(programFolder_ / "Select.bol", Marks({0, 1, 1}));
    ASSERT_FALSE(fs::exists(userDataFolder()));
    Start();
    EXPECT_EQ(session_.catalogue.selected[0], 0);
    EXPECT_EQ(session_.catalogue.selected[1], 1);
    EXPECT_EQ(session_.catalogue.selected[2], 1);
    EXPECT_TRUE(fs::exists(selectionFile()));
    EXPECT_FALSE(fs::exists(programFolder_ / "Selections.txt"));

    session_.catalogue.selected[2] = 0;
    KeepSelection(session_);
    EXPECT_EQ(FileBytes(programFolder_ / "Select.bol"), Marks({0, 1, 1}));
    const std::vector<std::int32_t> marks = ReopenedMarks(session_, file_);
    EXPECT_EQ(marks[1], 1);
    EXPECT_EQ(marks[2], 0);
}

TEST_F(ElementFilesTest, SelectionThatCannotBeWrittenIsReportedWithItsPath) {
    Open(WriteElements("visual.tle", 3).string());
    // Permissions do not stop every user (root), a folder in the file's place does.
    fs::create_directories(selectionFile());
    const MessageBoxRecorder recorder;
    KeepSelection(session_);
    ASSERT_EQ(recorder.messages().size(), 1u);
    const platform::RecordedMessage& message = recorder.messages()[0];
    EXPECT_EQ(message.icon, MessageIcon::error);
    EXPECT_NE(message.text.find(selectionFile().string()), std::string::npos) << message.text;
    EXPECT_NE(message.text.find("Is a directory"), std::string::npos) << message.text;
    EXPECT_EQ(std::distance(fs::directory_iterator(userDataFolder()), fs::directory_iterator()), 1)
        << "no part-written file is left beside it";
}

TEST_F(ElementFilesTest, SavedCopyIsWrittenExactlyAndBecomesTheLastFile) {
    const std::string text = ElementText(2) + std::string("\0\xFF tail", 7);
    // As the download leaves it, loaded from the bytes.
    ASSERT_EQ(LoadElementText(session_.catalogue, text), 2);
    session_.tracking.currentSatellite = 1;
    const MessageBoxRecorder recorder;
    EXPECT_TRUE(SaveElementCopy(session_, "visual.txt", text));
    EXPECT_TRUE(recorder.messages().empty());
    const fs::path file = documentsFolder() / "visual.txt";
    EXPECT_EQ(FileBytes(file), text);
    EXPECT_EQ(LastOpenPath(session_.settings), file.string());
    const Stored stored = ReadStore(session_);
    EXPECT_EQ(stored.lastOpen, file.string());
    EXPECT_EQ(stored.currentSatellite, 1);

    // Replaces an older copy.
    EXPECT_TRUE(SaveElementCopy(session_, "visual.txt", "short"));
    EXPECT_EQ(FileBytes(file), "short");
}

TEST_F(ElementFilesTest, SavedCopyCreatesTheDocumentsFolder) {
    const fs::path folder = directory_ / "home" / "Documents";
    const std::optional<fs::path> previous = platform::InstallDocumentsFolder(folder);
    EXPECT_TRUE(SaveElementCopy(session_, "stations.txt", "x"));
    platform::InstallDocumentsFolder(previous);
    EXPECT_EQ(FileBytes(folder / "stations.txt"), "x");
}

TEST_F(ElementFilesTest, CopyThatCannotBeCreatedStillMovesTheLastFile) {
    const fs::path file = documentsFolder() / "visual.txt";
    fs::create_directories(file);  // a folder where the file should be
    const MessageBoxRecorder recorder;
    EXPECT_FALSE(SaveElementCopy(session_, "visual.txt", ElementText(1)));
    ExpectFileError(recorder, "I can't open the file!");
    EXPECT_EQ(ReadStore(session_).lastOpen, file.string()) << "stored before the file was written";
}

// Files may grow to 1000 bytes while it lives: a larger write fails as on a full disk.
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limited{1000, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(ElementFilesTest, CopyThatCannotBeWrittenSaysSoAndKeepsTheEarlierCopy) {
    const std::string earlier = ElementText(1);
    ASSERT_TRUE(SaveElementCopy(session_, "visual.txt", earlier));
    const MessageBoxRecorder recorder;
    {
        const FileSizeLimit limit;
        EXPECT_FALSE(SaveElementCopy(session_, "visual.txt", ElementText(20)));
    }
    ExpectFileError(recorder, "Save failed!");
    EXPECT_EQ(FileBytes(documentsFolder() / "visual.txt"), earlier) << "written whole or not at all";
    EXPECT_EQ(std::distance(fs::directory_iterator(documentsFolder()), fs::directory_iterator()), 1)
        << "no part-written file is left beside it";
}

TEST_F(ElementFilesTest, CategoryNamesOnlyAFileInTheDocumentsFolder) {
    for (const std::string_view category : {"", "..", "../outside.txt", "a/b.txt"}) {
        const MessageBoxRecorder recorder;
        EXPECT_FALSE(SaveElementCopy(session_, category, "x")) << category;
        ExpectFileError(recorder, "I can't open the file!");
    }
    EXPECT_FALSE(fs::exists(directory_ / "outside.txt"));
    EXPECT_EQ(LastOpenPath(session_.settings), "");
}

}  // namespace
}  // namespace lumok
