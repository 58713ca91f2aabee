#include "elements/element_copy.h"

#include <system_error>

#include "elements/element_file.h"
#include "platform/message_box.h"
#include "platform/whole_file_write.h"

namespace lumok {
namespace {

constexpr std::string_view kSaveFailedText = "Save failed!";

}  // namespace

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool SaveWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    // A folder standing where the file goes cannot be opened as the file.
    const platform::WholeFileWrite written = std::filesystem::is_directory(path, error)
                                                 ? platform::WholeFileWrite::notCreated
                                                 : platform::WriteWholeFile(path, bytes);
    if (written == platform::WholeFileWrite::written) {
        return true;
    }
    platform::ShowMessageBox(written == platform::WholeFileWrite::notCreated ? kCannotOpenFileText : kSaveFailedText,
                             "", platform::MessageIcon::error);
    return false;
}

}  // namespace lumok
