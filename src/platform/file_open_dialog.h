#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {

struct FileOpenRequest {
    std::string_view title{};
    // The name the dialog shows for the filter, e.g. "All (*.tle)".
    std::string_view filterName{};
    // The file names the filter lets through, separated by semicolons, e.g. "*.tle;*.txt".
    std::string_view patterns{};
    // Added to a typed name without an extension, e.g. "tle".
    std::string_view defaultExtension{};
};

// Lets the user pick an existing file; the chosen path, or nothing when the user cancels.
std::optional<std::string> ShowFileOpenDialog(const FileOpenRequest& request);

using FileOpenHandler = std::optional<std::string> (*)(const FileOpenRequest& request);

// Installs the handler that shows the dialog and returns the previous one; nullptr restores the
// handler of programs without a desktop, which answers nothing.
FileOpenHandler InstallFileOpenHandler(FileOpenHandler handler);

struct RecordedFileOpen {
    std::string title;
    std::string filterName;
    std::string patterns;
    std::string defaultExtension;
};

// Answers the file-open dialogs in turn from the script (nothing once it runs out) for as long as it
// lives, and records each request.
class ScriptedFileOpenDialog {
public:
    explicit ScriptedFileOpenDialog(std::vector<std::optional<std::string>> answers);
    ~ScriptedFileOpenDialog();
    ScriptedFileOpenDialog(const ScriptedFileOpenDialog&) = delete;
    ScriptedFileOpenDialog& operator=(const ScriptedFileOpenDialog&) = delete;

    const std::vector<RecordedFileOpen>& requests() const;

private:
    FileOpenHandler previous_;
};

}  // namespace lumok::platform
