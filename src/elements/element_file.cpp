#include "elements/element_file.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "elements/element_loader.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

constexpr std::string_view kReadFailedText = "Read failed!";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void ShowFileError(std::string_view text) { platform::ShowMessageBox(text, "", platform::MessageIcon::error); }

}  // namespace

bool ReadElementFile(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        ShowFileError(kCannotOpenFileText);
        return false;
    }
    std::vector<char> buffer(kElementFileBytes);
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (std::ferror(file.get()) != 0) {
        ShowFileError(kReadFailedText);
    }
    LoadElementText({buffer.data(), read});
    return true;
}

}  // namespace lumok
