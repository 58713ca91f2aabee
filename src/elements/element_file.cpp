#include "elements/element_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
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

// Appends up to `limit` bytes in all to the buffer; false on a read error. Grows by chunks, so a small
// file costs no more than its size.
bool ReadUpTo(std::FILE* file, std::vector<char>& buffer, std::size_t limit) {
    constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
    while (buffer.size() < limit) {
        const std::size_t filled = buffer.size();
        const std::size_t wanted = std::min(kChunkBytes, limit - filled);
        buffer.resize(filled + wanted);
        const std::size_t read = std::fread(buffer.data() + filled, 1, wanted, file);
        buffer.resize(filled + read);
        if (read < wanted) {
            break;
        }
    }
    return std::ferror(file) == 0;
}

void ReportLoad(const ElementLoadReport& report) {
    if (report.unreadable) {
        ShowFileError(kOmmUnreadableText);
    } else if (report.skipped > 0) {
        const char* format = report.format == ElementFormat::twoLine ? kTwoLineSkippedFormat : kOmmSkippedFormat;
        std::vector<char> text(std::string_view(format).size() + 16);
        std::snprintf(text.data(), text.size(), format, report.skipped);
        platform::ShowMessageBox(text.data(), "", platform::MessageIcon::none);
    }
}

}  // namespace

void ShowFileError(std::string_view text) { platform::ShowMessageBox(text, "", platform::MessageIcon::error); }

bool ReadElementFile(SatelliteCatalogue& catalogue, const std::filesystem::path& path,
                     const ElementLoadListener& loaded) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        ShowFileError(kCannotOpenFileText);
        return false;
    }
    std::vector<char> buffer;
    // One byte more than the limit tells a file of exactly the limit from a larger one.
    const bool readOk = ReadUpTo(file.get(), buffer, kElementFileBytes + 1);
    if (buffer.size() > kElementFileBytes) {
        ShowFileError(kElementFileTooLargeText);
        return false;
    }
    if (!readOk) {
        ShowFileError(kReadFailedText);
    }
    ReportLoad(LoadElements(catalogue, {buffer.data(), buffer.size()}, loaded));
    return true;
}

}  // namespace lumok
