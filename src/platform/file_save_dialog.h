#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {

// A kind of file the user may save as: the name the dialog shows and its extension ("csv").
struct SaveFormat {
    std::string_view name;
    std::string_view extension;
};

struct FileSaveRequest {
    std::string_view title{};
    std::span<const SaveFormat> formats{};  // the first is offered first
    std::string_view suggestedName{};       // without a folder
    std::string_view folder{};              // where the dialog opens; empty for the desktop's choice
};

struct FileSaveAnswer {
    std::string path;
    std::size_t format = 0;  // the one chosen, an index into the request's formats
};

// Lets the user name a file to save; the path and format chosen, or nothing when the user cancels.
std::optional<FileSaveAnswer> ShowFileSaveDialog(const FileSaveRequest& request);

using FileSaveHandler = std::optional<FileSaveAnswer> (*)(const FileSaveRequest& request);

// Installs the handler that shows the dialog and returns the previous one; nullptr restores the
// handler of programs without a desktop, which answers nothing.
FileSaveHandler InstallFileSaveHandler(FileSaveHandler handler);

struct RecordedFileSave {
    std::string title;
    std::vector<std::string> extensions;
    std::string suggestedName;
    std::string folder;
};

// Answers the file-save dialogs in turn from the script (nothing once it runs out) for as long as it
// lives, and records each request; no dialog is shown.
class ScriptedFileSaveDialog {
public:
    explicit ScriptedFileSaveDialog(std::vector<std::optional<FileSaveAnswer>> answers);
    ~ScriptedFileSaveDialog();
    ScriptedFileSaveDialog(const ScriptedFileSaveDialog&) = delete;
    ScriptedFileSaveDialog& operator=(const ScriptedFileSaveDialog&) = delete;

    const std::vector<RecordedFileSave>& requests() const;

private:
    FileSaveHandler previous_;
};

}  // namespace lumok::platform
