// Message boxes, the file-open and file-save dialogs and the help viewer behind their seams.

#include "platform/file_open_dialog.h"
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"
#include "platform/window/document_viewer.h"
#include "platform/window/window_driver.h"
#include "platform_test_window_support.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace lumok::platform {
namespace {

constexpr FileOpenRequest kElementFileRequest{"Open File", "All (*.tle)", "*.tle;*.txt", "tle"};

// The off-screen application answers every dialog at once and records it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureHeadlessApplication(); }
    void TearDown() override { AnswerFileDialogsWith(std::nullopt); }
};

TEST_F(DialogTest, MessageBoxesAreRealDialogsWithTheApplicationsNameAsDefaultCaption) {
    ShowMessageBox("I can't open the file!", "", MessageIcon::error);
    ShowMessageBox("SHCreateMenuBar Failed", "Error", MessageIcon::none);
    const std::vector<AnsweredMessageBox> shown = TakeAnsweredMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "I can't open the file!");
    EXPECT_EQ(shown[0].caption, "Lumok");
    EXPECT_EQ(shown[0].icon, MessageIcon::error);
    EXPECT_EQ(shown[1].text, "SHCreateMenuBar Failed");
    EXPECT_EQ(shown[1].caption, "Error");
    EXPECT_EQ(shown[1].icon, MessageIcon::none);
    EXPECT_TRUE(TakeAnsweredMessageBoxes().empty());
}

// A question is a real dialog too; answered automatically it takes its default, "No", which changes nothing.
TEST_F(DialogTest, AQuestionIsARealDialogWhoseDefaultIsNo) {
    EXPECT_FALSE(AskYesNo("Load the 3 element sets that could be read? Nothing is saved.", "http://127.0.0.1/"));
    const std::vector<AnsweredMessageBox> shown = TakeAnsweredMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Load the 3 element sets that could be read? Nothing is saved.");
    EXPECT_EQ(shown[0].caption, "http://127.0.0.1/");
}

TEST_F(DialogTest, FileOpenDialogShowsTheRequestAndGivesTheChosenPath) {
    const std::string existing = LUMOK_TEST_DATA "/window_skin_3x2.bmp";
    AnswerFileDialogsWith(existing);
    EXPECT_EQ(ShowFileOpenDialog(kElementFileRequest), existing);
    AnswerFileDialogsWith(std::nullopt);
    EXPECT_EQ(ShowFileOpenDialog(kElementFileRequest), std::nullopt);
    AnswerFileDialogsWith(LUMOK_TEST_DATA "/no_such_file.tle");
    EXPECT_EQ(ShowFileOpenDialog(kElementFileRequest), std::nullopt);

    const std::vector<AnsweredFileDialog> shown = TakeAnsweredFileDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Open File");
    EXPECT_EQ(shown[0].nameFilters, (std::vector<std::string>{"All (*.tle) (*.tle *.txt)"}));
    EXPECT_EQ(shown[0].defaultSuffix, "tle");
}

TEST(FileOpenSeam, ScriptAnswersInTurnThenCancelsAndRecordsEachRequest) {
    {
        ScriptedFileOpenDialog script({"/media/card/visual.tle", std::nullopt});
        EXPECT_EQ(ShowFileOpenDialog(kElementFileRequest), "/media/card/visual.tle");
        EXPECT_EQ(ShowFileOpenDialog(kElementFileRequest), std::nullopt);
        EXPECT_EQ(ShowFileOpenDialog({"Other", "Any", "*.*", ""}), std::nullopt);
        ASSERT_EQ(script.requests().size(), 3u);
        EXPECT_EQ(script.requests()[0].title, "Open File");
        EXPECT_EQ(script.requests()[0].filterName, "All (*.tle)");
        EXPECT_EQ(script.requests()[0].patterns, "*.tle;*.txt");
        EXPECT_EQ(script.requests()[0].defaultExtension, "tle");
        EXPECT_EQ(script.requests()[2].title, "Other");
    }
    // Without a desktop nothing is chosen.
    const FileOpenHandler previous = InstallFileOpenHandler(nullptr);
    EXPECT_EQ(ShowFileOpenDialog(kElementFileRequest), std::nullopt);
    InstallFileOpenHandler(previous);
}

constexpr std::array<SaveFormat, 2> kExportFormats{{{"CSV", "csv"}, {"iCalendar", "ics"}}};

// While the dialogs are answered automatically the real file-save dialog is never opened: it answers
// nothing at once.
TEST_F(DialogTest, FileSaveDialogIsNotOpenedWhileAnsweredAutomatically) {
    EXPECT_EQ(ShowFileSaveDialog({"Export", kExportFormats, "passes.csv"}), std::nullopt);
}

TEST(FileSaveSeam, ScriptAnswersInTurnThenCancelsAndRecordsEachRequest) {
    {
        ScriptedFileSaveDialog script({FileSaveAnswer{"/media/card/passes.ics", 1}, std::nullopt});
        const std::optional<FileSaveAnswer> first = ShowFileSaveDialog({"Export", kExportFormats, "passes.csv"});
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->path, "/media/card/passes.ics");
        EXPECT_EQ(first->format, 1u);
        EXPECT_EQ(ShowFileSaveDialog({"Export", kExportFormats, "passes.csv"}), std::nullopt);
        EXPECT_EQ(ShowFileSaveDialog({"Other", {}, "", "/media/card/exports"}), std::nullopt);
        ASSERT_EQ(script.requests().size(), 3u);
        EXPECT_EQ(script.requests()[0].title, "Export");
        EXPECT_EQ(script.requests()[0].extensions, (std::vector<std::string>{"csv", "ics"}));
        EXPECT_EQ(script.requests()[0].suggestedName, "passes.csv");
        EXPECT_EQ(script.requests()[2].title, "Other");
        EXPECT_EQ(script.requests()[0].folder, "");
        EXPECT_EQ(script.requests()[2].folder, "/media/card/exports");
    }
    const FileSaveHandler previous = InstallFileSaveHandler(nullptr);
    EXPECT_EQ(ShowFileSaveDialog({"Export", kExportFormats, "passes.csv"}), std::nullopt);
    InstallFileSaveHandler(previous);
}

std::vector<std::string> opened;

TEST(DocumentViewer, TestsOpenNothingThroughTheSeam) {
    const DocumentOpener previous = InstallDocumentOpener([](std::string_view path) {
        opened.emplace_back(path);
        return true;
    });
    EXPECT_TRUE(OpenDocument("/opt/lumok/Help.htm"));
    EXPECT_EQ(opened, (std::vector<std::string>{"/opt/lumok/Help.htm"}));
    InstallDocumentOpener(previous);
}

}  // namespace
}  // namespace lumok::platform
